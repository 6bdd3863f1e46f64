#pragma once

namespace semailles::board {

inline constexpr int kRows = 2;
inline constexpr int kColumns = 8;
inline constexpr int kHoles = kRows * kColumns;

// A hole of one side's 2 x 8 grid, in that side's own coordinates. Row 0 is the front row.
struct HoleCoord {
    int row = 0;
    int column = 0;
    friend constexpr bool operator==(HoleCoord, HoleCoord) = default;
};

constexpr bool isValid(HoleCoord h) { return h.row >= 0 && h.row < kRows && h.column >= 0 && h.column < kColumns; }

// Position on the sowing track: 0 is (0,7), 7 is (0,0), 8 is (1,0), 15 is (1,7); sowing goes up by one.
constexpr int trackIndex(HoleCoord h) { return h.row == 0 ? 7 - h.column : 8 + h.column; }
constexpr HoleCoord holeAtTrack(int i) { return i < 8 ? HoleCoord{0, 7 - i} : HoleCoord{1, i - 8}; }
constexpr int nextOnTrack(int i) { return (i + 1) & 15; }
constexpr int previousOnTrack(int i) { return (i + 15) & 15; }

// Scan order of the computer: row 0 columns 0 to 7, then row 1 columns 0 to 7.
constexpr HoleCoord holeAtScan(int s) { return HoleCoord{s / kColumns, s % kColumns}; }
constexpr int scanIndex(HoleCoord h) { return h.row * kColumns + h.column; }
// The track index of the s-th hole in scan order (the mapping is its own inverse).
constexpr int scanToTrack(int s) { return s < 8 ? 7 - s : s; }

// The next hole on the owner's sowing track: (0,c) -> (0,c-1), (0,0) -> (1,0), (1,c) -> (1,c+1), (1,7) -> (0,7).
constexpr HoleCoord getProchainTrou(HoleCoord h) { return holeAtTrack(nextOnTrack(trackIndex(h))); }
// The step back along the same track.
constexpr HoleCoord precedentTrou(HoleCoord h) { return holeAtTrack(previousOnTrack(trackIndex(h))); }

// The opponent's two holes facing a front-row hole (0, c): its front hole (0, 7 - c) and, behind it, (1, 7 - c).
struct FacingHoles {
    HoleCoord front;
    HoleCoord back;
};
constexpr FacingHoles facingHoles(HoleCoord frontRowHole) {
    const int c = kColumns - 1 - frontRowHole.column;
    return {HoleCoord{0, c}, HoleCoord{1, c}};
}

// Track indices, on the opponent's track, of the holes facing the mover's front-row track index i (0..7).
constexpr int facingFrontOnTrack(int i) { return 7 - i; }
constexpr int facingBackOnTrack(int i) { return 8 + i; }

} // namespace semailles::board
