#pragma once

#include "board/half_board.h"
#include "board/hole_names.h"
#include "board/mode.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace semailles::history {

// Both half-boards, indexed by side.
using Position = std::array<board::HalfBoard, 2>;

// The positions of a match played again by the live rules: positions[0] is the start, positions[i + 1]
// the board after move i. Stops at the first move whose hole holds fewer than two seeds (refused).
struct Replay {
    std::vector<Position> positions;
    std::optional<std::size_t> refused;
};

Replay replayMoves(const Position& start, std::span<const board::NamedHole> moves, board::Mode variant);

} // namespace semailles::history
