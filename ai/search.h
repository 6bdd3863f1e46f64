#pragma once

#include "board/half_board.h"
#include "board/mode.h"
#include "board/side.h"
#include "board/simulate.h"

#include <cstdint>

namespace semailles::ai {

using board::HalfBoard;
using board::HoleCoord;
using board::Mode;
using board::Side;

inline constexpr int kWon = 1000;
inline constexpr int kLost = -1000;

// (value, row, column): the value of the position for the searching side and the hole chosen for the side to
// move at that node. The reply model uses it as (gain, row, column).
struct SearchResult {
    int value = 0;
    int row = 0;
    int column = 0;
    constexpr HoleCoord hole() const { return {row, column}; }
    friend constexpr bool operator==(const SearchResult&, const SearchResult&) = default;
};

// Work done by one search, for benchmarks.
struct SearchStats {
    std::uint64_t simulations = 0;
};

HalfBoard copierTableau(const HalfBoard& grid);

// plateauIa is the searching side's grid, plateauHumain the other side's. type: Side::Bot when the searching
// side moves at the root, Side::Humain when the other side does. nbIterationBug is the relay counter of the
// IAnormale copy: moromax sets it to 0 before each candidate of the searching side, moromaxInverse never
// resets it; both leave it as the last simulated move did. A depth below 0 counts as 0.
SearchResult moromax(const HalfBoard& plateauIa, const HalfBoard& plateauHumain, int profondeur, Side type, Mode m,
                     int& nbIterationBug, SearchStats* stats = nullptr);
SearchResult moromaxInverse(const HalfBoard& plateauIa, const HalfBoard& plateauHumain, int profondeur, Side type,
                            Mode m, int& nbIterationBug, SearchStats* stats = nullptr);
// The General's search: his loser test and the IAduGeneral copy, which has no relay counter.
SearchResult defenseDeFer(const HalfBoard& plateauIa, const HalfBoard& plateauHumain, int profondeur, Side type,
                          Mode m, SearchStats* stats = nullptr);

// The reply model: (largest gain of a playable hole of the mover, 0 if none gains; last playable hole in scan
// order, (0, 0) if none). Every playable hole is simulated on fresh copies, so with IAnormale the counter
// moves on by every relay of every trial.
SearchResult jouerTousLesToursPossibles(const HalfBoard& plateauCeluiQuiJoue, const HalfBoard& plateauCeluiQuiSubit,
                                        Mode m, board::Model model, int& nbIterationBug);

} // namespace semailles::ai
