#pragma once

#include "board/hole.h"

#include <array>
#include <cstdint>
#include <vector>

namespace semailles::board {

// One side's 2 x 8 grid of seed counts. Stored in sowing-track order so that the rules walk it with i + 1.
class HalfBoard {
public:
    using Count = std::int32_t;

    constexpr HalfBoard() = default;

    // Row 0 columns 0..7, row 1 columns 0..7, as layouts are written.
    static constexpr HalfBoard fromRows(const std::array<Count, kColumns>& row0,
                                        const std::array<Count, kColumns>& row1) {
        HalfBoard b;
        for (int c = 0; c < kColumns; ++c) {
            b[{0, c}] = row0[c];
            b[{1, c}] = row1[c];
        }
        return b;
    }
    // Sixteen counts in scan order (row 0 columns 0..7, then row 1).
    static constexpr HalfBoard fromScan(const std::array<Count, kHoles>& counts) {
        HalfBoard b;
        for (int s = 0; s < kHoles; ++s) b.track_[scanToTrack(s)] = counts[s];
        return b;
    }
    constexpr std::array<Count, kHoles> toScan() const {
        std::array<Count, kHoles> counts{};
        for (int s = 0; s < kHoles; ++s) counts[s] = track_[scanToTrack(s)];
        return counts;
    }

    constexpr Count& operator[](HoleCoord h) { return track_[trackIndex(h)]; }
    constexpr Count operator[](HoleCoord h) const { return track_[trackIndex(h)]; }
    constexpr Count at(int row, int column) const { return (*this)[HoleCoord{row, column}]; }
    constexpr void set(int row, int column, Count n) { (*this)[HoleCoord{row, column}] = n; }

    constexpr Count& onTrack(int i) { return track_[i]; }
    constexpr Count onTrack(int i) const { return track_[i]; }
    constexpr Count* trackData() { return track_.data(); }
    constexpr const Count* trackData() const { return track_.data(); }

    constexpr Count total() const {
        Count sum = 0;
        for (Count n : track_) sum += n;
        return sum;
    }

    friend constexpr bool operator==(const HalfBoard&, const HalfBoard&) = default;

private:
    std::array<Count, kHoles> track_{};
};

// Sum of the sixteen counts: the side's score in the running game.
constexpr HalfBoard::Count getNbPion(const HalfBoard& grid) { return grid.total(); }

// A hole can be played when it holds at least two seeds.
constexpr bool isPlayable(const HalfBoard& grid, HoleCoord h) { return grid[h] >= 2; }

constexpr bool hasPlayableHole(const HalfBoard& grid) {
    for (int i = 0; i < kHoles; ++i)
        if (grid.onTrack(i) >= 2) return true;
    return false;
}

// Columns c, increasing, where both "bot" holes (0, c) and (1, c) hold a seed: what a "humain" capture could take.
std::vector<int> getCoordTrousBouffableIa(const HalfBoard& bot);

} // namespace semailles::board
