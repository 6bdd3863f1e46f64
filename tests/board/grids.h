#pragma once

#include "board/half_board.h"

#include <initializer_list>
#include <utility>

namespace semailles::board::testing {

// A grid with only the listed holes filled: {{row, column}, count}.
inline HalfBoard grid(std::initializer_list<std::pair<HoleCoord, int>> cells) {
    HalfBoard b;
    for (const auto& [hole, count] : cells) b[hole] = count;
    return b;
}

} // namespace semailles::board::testing
