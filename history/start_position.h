#pragma once

#include "board/hole_names.h"
#include "board/mode.h"
#include "board/plan.h"
#include "history/replay.h"

#include <span>
#include <vector>

namespace semailles::history {

// The start of a finished match, which the match leaves behind only as its moves and its last board.
struct FoundStart {
    Position start{};
    std::size_t legalMoves = 0; // the moves that can be played from it, in order
    bool reachesEnd = false;    // they lead to the last board
};

// Tries the layouts the match could have been laid from (its plan's, the base one, the five random ones,
// each side on its own) and keeps the first whose moves lead to the last board; failing that, the one
// from which the most moves can be played (a board changed outside the rules, or an undone move).
FoundStart findStart(board::Plan plan, board::Mode variant, std::span<const board::NamedHole> moves,
                     const Position& last);

} // namespace semailles::history
