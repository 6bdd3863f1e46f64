/*
 * Grades the moves of a match against the engine's choice. MatchReviewer replays the record once,
 * then each step analyses the board before the next move and updates that side's tally;
 * reviewMatch just runs the steps to the end. Verdict, loss and accuracy are worked out on demand
 * from the two stored values.
 */
#include "history/review.h"

#include <algorithm>

namespace semailles::history {

namespace {

bool won(int value) { return value >= ai::kEngineDecided; }
bool lost(int value) { return value <= -ai::kEngineDecided; }

} // namespace

MoveReview::Verdict MoveReview::verdict() const {
    // Tested first, so a move that turns a forced win into a forced loss counts as MissesWin, not
    // Loses.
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
    // Giving up one seed still passes, two doesn't.
    return v == Verdict::Best || (v == Verdict::Seeds && loss() <= 1);
}

MoveReview reviewMove(const Position& before, board::NamedHole played, board::Mode variant,
                      const ai::EngineBudget& budget, ai::EndRule rule) {
    ai::Engine engine(variant, rule);
    const ai::EngineAnalysis analysis = engine.analyse(before, played.side, budget);
    // playedValue starts at 0 and stays there if the analysis doesn't list the played hole.
    MoveReview review{played, analysis.best, 0, analysis.value, analysis.depth, analysis.line};
    for (const ai::HoleValue& hv : analysis.holes)
        if (hv.hole == played.hole) review.playedValue = hv.value;
    return review;
}

MatchReview reviewMatch(const MatchRecord& record, const ai::EngineBudget& budget) {
    MatchReviewer reviewer(record, budget);
    while (reviewer.step()) {
    }
    return std::move(reviewer).take();
}

MatchReviewer::MatchReviewer(MatchRecord record, const ai::EngineBudget& budget) : record_(std::move(record)) {
    review_.budget = budget;
    // Must come before total(), which subtracts one from the number of positions.
    review_.replay = replayMoves(record_.start, record_.moves, record_.variant, record_.swappedAfter);
    review_.moves.reserve(total());
}

bool MatchReviewer::step() {
    if (done()) return false;
    // The count of finished reviews is also the next move's index, and positions[i] is the board
    // before that move.
    const std::size_t i = review_.moves.size();
    const MoveReview move = reviewMove(review_.replay.positions[i], record_.moves[i], record_.variant,
                                       review_.budget, endRuleOf(record_.plan));
    SideAccuracy& side = review_.accuracy[static_cast<std::size_t>(sideIndex(move.played.side))];
    ++side.moves;
    if (move.accurate()) ++side.accurate;
    review_.moves.push_back(move);
    return true;
}

} // namespace semailles::history
