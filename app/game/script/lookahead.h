#pragma once

#include "board/half_board.h"
#include "board/mode.h"
#include "board/simulate.h"

namespace semailles::app {

// The board swap a boss may still make: at the end of the player's turn, while the player has never held
// humanAtMost seeds or fewer, the boss holding botAtMost or fewer swaps the two sides' counts, once.
struct BoardSwap {
    bool armed = false;
    int botAtMost = 22;
    int humanAtMost = 15;
};

// A stronger player for scripted play than the hint: the hint's search expects the other side to answer
// with its last playable hole, this one expects its best answer (minimax with alpha-beta over the difference
// in seeds), so it sees the traps the bosses set. The General's model also ends the game on his stores,
// and a swap still armed is played where it would happen. mine is the player's side, to move.
// Returns a playable hole of mine, or (0, 0) when none is.
board::HoleCoord lookaheadMove(const board::HalfBoard& mine, const board::HalfBoard& theirs, board::Mode mode,
                               board::Model model, BoardSwap swap, int depth);

} // namespace semailles::app
