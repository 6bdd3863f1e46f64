#pragma once

#include "board/half_board.h"
#include "board/mode.h"

namespace semailles::board {

// A chain of relays can go round for ever. Between captures it depends only on the mover's grid and the
// relay hole, so it is endless exactly when that pair comes back. A chain still relaying after this many
// relays in a row without a capture is looked at ahead: an endless one ends the move there, with the last
// seed left where it fell; any other goes on to its real end, however long.
inline constexpr int kRelayBound = 1000;

// What a live move did.
struct MoveResult {
    bool played = false;  // false: the hole held fewer than two seeds and nothing changed
    int gain = 0;         // seeds captured from the opponent
    int relays = 0;
    int captures = 0;
    bool endless = false; // an endless chain, stopped after kRelayBound relays in a row without a capture
    friend constexpr bool operator==(const MoveResult&, const MoveResult&) = default;
};

// Plays a whole move by the live rules: sowing, relays, captures (captured seeds start at the capturing hole
// in Avion, at the origin of the sowing in NdiriNaMo), until the last seed skips an empty hole.
MoveResult playMove(HalfBoard& mover, HalfBoard& opponent, HoleCoord hole, Mode mode);

} // namespace semailles::board
