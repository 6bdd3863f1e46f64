#pragma once

#include "board/half_board.h"
#include "board/live_move.h"

#include <string>

namespace semailles::soak {

inline constexpr int kSeedsOnBoard = 64;

// The seeds a move holds in hand after a step: those picked up and not yet sown. Captured seeds stay
// in the opponent's holes until each is taken.
int inHandAfter(const board::Step& step);

// Empty when the two half-boards and the hand hold the 64 seeds and no count is negative; else what
// is wrong.
std::string boardFault(const board::HalfBoard& a, const board::HalfBoard& b, int inHand = 0);

} // namespace semailles::soak
