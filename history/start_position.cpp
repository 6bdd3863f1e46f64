/*
 * Rebuilds a match's start by replaying its moves from pairs of candidate layouts, until one pair
 * plays them all and ends on the known last board.
 */
#include "history/start_position.h"

#include "board/layouts.h"

namespace semailles::history {

namespace {

std::vector<board::HalfBoard> candidates(board::Plan plan, board::Side side) {
    std::vector<board::HalfBoard> layouts;
    // The order matters, as findStart takes the first pair that fits: the plan's own layout comes
    // before the base and random ones.
    if (auto planned = board::planLayout(plan, side)) layouts.push_back(*planned);
    layouts.push_back(board::fixedLayout(board::Layout::Base, side));
    for (int number = 1; number <= 5; ++number)
        layouts.push_back(board::randomLayout(number));
    return layouts;
}

} // namespace

FoundStart findStart(board::Plan plan, board::Mode variant, std::span<const board::NamedHole> moves,
                     const Position& last) {
    FoundStart best;
    bool any = false;
    for (const board::HalfBoard& humain : candidates(plan, board::Side::Humain)) {
        for (const board::HalfBoard& bot : candidates(plan, board::Side::Bot)) {
            const Position start{humain, bot};
            const Replay replay = replayMoves(start, moves, variant);
            const std::size_t legal = replay.positions.size() - 1;
            if (!replay.refused && replay.positions.back() == last) return {start, legal, true};
            // Only a longer run replaces the best, so counts 4, 9, 9 keep the second pair; any
            // lets the first pair in even with 0.
            if (!any || legal > best.legalMoves) best = {start, legal, false};
            any = true;
        }
    }
    return best;
}

} // namespace semailles::history
