#include "history/review.h"

#include <algorithm>

namespace semailles::history {

namespace {

bool won(int value) { return value >= ai::kEngineDecided; }
bool lost(int value) { return value <= -ai::kEngineDecided; }

} // namespace

MoveReview::Verdict MoveReview::verdict() const {
    if (won(bestValue) && !won(playedValue)) return Verdict::MissesWin;
    if (lost(playedValue) && !lost(bestValue)) return Verdict::Loses;
    return loss() == 0 ? Verdict::Best : Verdict::Seeds;
}

int MoveReview::loss() const {
    if ((won(bestValue) && won(playedValue)) || (lost(bestValue) && lost(playedValue))) return 0;
    return std::max(0, bestValue - playedValue);
}

bool MoveReview::accurate() const {
    const Verdict v = verdict();
    return v == Verdict::Best || (v == Verdict::Seeds && loss() <= 1);
}

MoveReview reviewMove(const Position& before, board::NamedHole played, board::Mode variant,
                      const ai::EngineBudget& budget, ai::EndRule rule) {
    ai::Engine engine(variant, rule);
    const ai::EngineAnalysis analysis = engine.analyse(before, played.side, budget);
    MoveReview review{played, analysis.best, 0, analysis.value, analysis.depth, analysis.line};
    for (const ai::HoleValue& hv : analysis.holes)
        if (hv.hole == played.hole) review.playedValue = hv.value;
    return review;
}

MatchReview reviewMatch(const MatchRecord& record, const ai::EngineBudget& budget) {
    MatchReview review;
    review.budget = budget;
    review.replay = replayMoves(record.start, record.moves, record.variant, record.swappedAfter);
    const std::size_t played = review.replay.positions.size() - 1;
    review.moves.reserve(played);
    for (std::size_t i = 0; i < played; ++i) {
        const MoveReview move = reviewMove(review.replay.positions[i], record.moves[i], record.variant, budget,
                                           endRuleOf(record.plan));
        SideAccuracy& side = review.accuracy[static_cast<std::size_t>(sideIndex(move.played.side))];
        ++side.moves;
        if (move.accurate()) ++side.accurate;
        review.moves.push_back(move);
    }
    return review;
}

} // namespace semailles::history
