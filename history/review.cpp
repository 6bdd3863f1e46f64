#include "history/review.h"

#include "ai/search.h"
#include "board/simulate.h"

#include <limits>

namespace semailles::history {

namespace {

int candidateValue(const board::HalfBoard& mover, const board::HalfBoard& opponent, board::HoleCoord hole,
                   board::Mode variant, int depth, bool duel) {
    board::HalfBoard mine = mover;
    board::HalfBoard other = opponent;
    if (duel) {
        const int gain = board::IAduGeneral::simulate(mine, other, hole, variant);
        return gain + ai::defenseDeFer(mine, other, depth - 1, board::Side::Humain, variant).value;
    }
    int counter = 0;
    const int gain = board::IAnormale::simulate(mine, other, hole, variant, counter);
    return gain + ai::moromax(mine, other, depth - 1, board::Side::Humain, variant, counter).value;
}

} // namespace

MoveReview::Verdict MoveReview::verdict() const {
    if (playedValue <= -kDecided && bestValue > -kDecided) return Verdict::Loses;
    if (bestValue >= kDecided && playedValue < kDecided) return Verdict::MissesWin;
    return Verdict::Seeds;
}

MoveReview reviewMove(const Position& before, board::NamedHole played, board::Mode variant, int depth,
                      board::Plan plan) {
    // The General's duel over the stores is won otherwise, and the computer searches it with its own member.
    const bool duel = plan == board::Plan::General;
    const int mover = sideIndex(played.side);
    const board::HalfBoard& mine = before[mover];
    const board::HalfBoard& other = before[1 - mover];
    MoveReview review{played, played.hole, 0, std::numeric_limits<int>::min()};
    for (int s = 0; s < board::kHoles; ++s) {
        const board::HoleCoord hole = board::holeAtScan(s);
        if (!board::isPlayable(mine, hole)) continue;
        const int value = candidateValue(mine, other, hole, variant, depth, duel);
        if (hole == played.hole) review.playedValue = value;
        if (value >= review.bestValue) {
            review.bestValue = value;
            review.preferred = hole;
        }
    }
    return review;
}

MatchReview reviewMatch(const MatchRecord& record, int depth) {
    MatchReview review;
    review.replay = replayMoves(record.start, record.moves, record.variant, record.swappedAfter);
    const std::size_t played = review.replay.positions.size() - 1;
    review.moves.reserve(played);
    for (std::size_t i = 0; i < played; ++i) {
        const MoveReview move =
            reviewMove(review.replay.positions[i], record.moves[i], record.variant, depth, record.plan);
        SideAccuracy& side = review.accuracy[static_cast<std::size_t>(sideIndex(move.played.side))];
        ++side.moves;
        if (move.accurate()) ++side.accurate;
        review.moves.push_back(move);
    }
    return review;
}

} // namespace semailles::history
