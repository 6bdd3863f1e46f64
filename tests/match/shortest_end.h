#pragma once

#include "board/end_of_game.h"
#include "board/half_board.h"
#include "board/hole_names.h"
#include "board/mode.h"
#include "board/rules.h"

#include <utility>
#include <vector>

namespace semailles::match::testing {

// A line of at most `moves` moves, `side` first, after which a side has lost: the quickest way to a
// real end of a networked match, which the room's referee sees too.
inline bool shortestEnd(board::HalfBoard humain, board::HalfBoard bot, board::Side side, board::Mode mode, int moves,
                        std::vector<std::pair<board::Side, board::HoleCoord>>& line) {
    if (moves == 0) return false;
    for (int s = 0; s < board::kHoles; ++s) {
        const board::HoleCoord h = board::holeAtScan(s);
        board::HalfBoard hu = humain, bo = bot;
        board::HalfBoard& mover = side == board::Side::Humain ? hu : bo;
        if (!board::isPlayable(mover, h)) continue;
        board::playMove(mover, side == board::Side::Humain ? bo : hu, h, mode);
        line.emplace_back(side, h);
        if (board::classicLoser(hu, bo) || shortestEnd(hu, bo, board::other(side), mode, moves - 1, line)) return true;
        line.pop_back();
    }
    return false;
}

} // namespace semailles::match::testing
