#pragma once

#include "board/half_board.h"
#include "board/mode.h"
#include "board/simulate.h"

namespace semailles::app {

// A stronger player for scripted play than the hint: the hint's search expects the other side to answer
// with its last playable hole, this one expects its best answer (minimax with alpha-beta over the seed
// difference), so it sees the traps the bosses set. The General's model also ends the game on his stores.
// Returns a playable hole of mine, or (0, 0) when none is.
board::HoleCoord lookaheadMove(const board::HalfBoard& mine, const board::HalfBoard& theirs, board::Mode mode,
                               board::Model model, int depth);

} // namespace semailles::app
