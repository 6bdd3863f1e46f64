#pragma once

#include "board/end_of_game.h"
#include "board/half_board.h"
#include "board/mode.h"

namespace semailles::board {

// The two simulated forms of a move, on count grids only, used by the computer's searches.
enum class Model { IAnormale, IAduGeneral };

// Both change the two grids in place and return the mover's total after the move minus before it.
// count 0 takes all the seeds of start. A count above 0 sows that many seeds in hand from the hole after
// start, as the seeds of a chained capture are: its last-seed relay is not counted, and in NdiriNaMo a
// capture that ends it starts at start itself.
namespace IAnormale {

// Two-seed minimum: a hole of fewer than two seeds is emptied and nothing else happens (its seed is lost).
// Each relay started by the last seed of a hole's sowing adds 1 to nbIterationBug and is made only while
// the counter is at most 50; a refused relay ends the move with the last seed where it fell.
int simulate(HalfBoard& mover, HalfBoard& opponent, HoleCoord start, Mode mode, int& nbIterationBug,
             int count = 0);

constexpr bool aijePerdu(const HalfBoard& grid) { return board::aijePerdu(grid); }

} // namespace IAnormale

namespace IAduGeneral {

// No relay counter and no two-seed minimum; an empty hole sows nothing. Like the live rules, an endless
// chain is stopped after kRelayBound relays in a row without a capture.
int simulate(HalfBoard& mover, HalfBoard& opponent, HoleCoord start, Mode mode, int count = 0);

// false if source (0, 0) holds more than 15; otherwise true when destination leads or ties on seeds or
// destination (0, 0) holds more than 15.
constexpr bool aijePerdu(const HalfBoard& source, const HalfBoard& destination) {
    return aijeperduPartieGeneral(source, destination);
}

} // namespace IAduGeneral

int simulate(Model model, HalfBoard& mover, HalfBoard& opponent, HoleCoord start, Mode mode,
             int& nbIterationBug, int count = 0);

} // namespace semailles::board
