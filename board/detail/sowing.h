#pragma once

#include "board/half_board.h"

namespace semailles::board::detail {

using Count = HalfBoard::Count;

// Drops n - 1 seeds (n >= 1) one by one into the holes after track index p, going round as often as
// needed, and returns the hole the last seed is due for.
inline int sowAllButLast(Count* grid, int p, Count n) {
    Count m = n - 1;
    if (m >= kHoles) {
        const Count laps = m / kHoles;
        for (int i = 0; i < kHoles; ++i) grid[i] += laps;
        m %= kHoles;
    }
    for (int k = 1; k <= m; ++k) ++grid[(p + k) & 15];
    return static_cast<int>((p + n) & 15);
}

// Both holes facing the mover's front-row track index t are occupied.
inline bool canCapture(const Count* opponent, int t) {
    return t < 8 && opponent[facingFrontOnTrack(t)] > 0 && opponent[facingBackOnTrack(t)] > 0;
}

// Empties the two holes facing t and returns their seeds.
inline Count takeFacing(Count* opponent, int t) {
    Count& front = opponent[facingFrontOnTrack(t)];
    Count& back = opponent[facingBackOnTrack(t)];
    const Count taken = front + back;
    front = 0;
    back = 0;
    return taken;
}

} // namespace semailles::board::detail
