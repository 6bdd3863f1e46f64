#pragma once

#include "board/half_board.h"

namespace semailles::match::testing::positions {

using board::HalfBoard;

// Playing (0,7) from kGagnant ends in (0,3) and keeps (1,7) playable; from kPerdant it leaves the player
// nothing playable.
inline constexpr HalfBoard kGagnant = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 0, 2});
inline constexpr HalfBoard kPerdant = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 0, 0});
// The "bot" side with one playable hole, and with none.
inline constexpr HalfBoard kBotJouable = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0});
inline constexpr HalfBoard kBotBloque = HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0});

} // namespace semailles::match::testing::positions
