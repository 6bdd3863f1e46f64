#pragma once

#include "board/half_board.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace semailles::board {

// Stops a chain of relays that would go round forever. Between two captures the opponent's grid is fixed,
// so the chain is a function of (mover's grid, hole sown from): it either ends or comes back to a state it
// has had. Brent's cycle finding keeps one saved state, replaced at the 1st, 2nd, 4th, 8th... sowing, and
// reports the first sowing equal to it: only a chain that truly repeats is stopped, after at most about
// 2 x (length before the loop + loop length) + loop length sowings.
class LoopGuard {
public:
    void reset() {
        seen_ = 0;
        nextSave_ = 1;
        hasSaved_ = false;
    }

    // Called when a sowing starts from `hole` (track index), with the mover's counts before the seeds are
    // taken. True when that state has been met before since the last reset.
    bool repeats(const HalfBoard::Count* grid, int hole) {
        if (hasSaved_ && hole == savedHole_ && std::equal(grid, grid + kHoles, saved_.begin())) return true;
        if (++seen_ == nextSave_) {
            std::copy(grid, grid + kHoles, saved_.begin());
            savedHole_ = hole;
            hasSaved_ = true;
            nextSave_ *= 2;
        }
        return false;
    }

private:
    std::array<HalfBoard::Count, kHoles> saved_{};
    int savedHole_ = 0;
    std::uint64_t seen_ = 0;
    std::uint64_t nextSave_ = 1;
    bool hasSaved_ = false;
};

} // namespace semailles::board
