#pragma once

#include "board/half_board.h"

namespace semailles::match {

// The parity tests of the even and odd challenges, on one side's sixteen counts. A hole of 0 or 1 seed cannot
// be played, so it does not count: a side with no playable hole is both all odd and all even.
constexpr bool toutesDeParite(const board::HalfBoard& plateau, int parite) {
    for (int i = 0; i < board::kHoles; ++i)
        if (plateau.onTrack(i) >= 2 && plateau.onTrack(i) % 2 != parite) return false;
    return true;
}

constexpr bool isTotalementImPaire(const board::HalfBoard& plateau) {
    return toutesDeParite(plateau, 1);
}
constexpr bool isTotalementPaire(const board::HalfBoard& plateau) {
    return toutesDeParite(plateau, 0);
}

} // namespace semailles::match
