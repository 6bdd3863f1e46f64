#pragma once

#include "board/hole_names.h"
#include "board/mode.h"
#include "board/plan.h"
#include "history/replay.h"

#include <optional>
#include <span>
#include <vector>

namespace semailles::history {

// The start of a finished match and the moves that really stand, which the match leaves behind only as the
// list of every move played and its last board.
struct FoundStart {
    Position start{};
    std::vector<board::NamedHole> moves;     // the moves that stand, each playable where it is
    std::optional<std::size_t> swappedAfter; // the half-boards traded their counts after this many of them
    bool reachesEnd = false;                 // they lead to the last board
};

// Tries the layouts the match could have been laid from (its plan's, the base one, the five random ones,
// each side on its own). From each, the moves are played again; the undo button takes back the human's
// last move and the reply to it, which the list still holds, so a human move may also follow such a
// pair taken back; in the matches of the bosses who swap the half-boards, the swap may come once between
// two moves. The first start and moves that lead to the last board are kept; failing that (a board changed
// outside the rules), the start from which the most moves can be played, and those moves.
FoundStart findStart(board::Plan plan, board::Mode variant, std::span<const board::NamedHole> moves,
                     const Position& last);

} // namespace semailles::history
