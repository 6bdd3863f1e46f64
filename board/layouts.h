#pragma once

#include "board/draw.h"
#include "board/half_board.h"
#include "board/plan.h"
#include "board/side.h"

#include <optional>

namespace semailles::board {

// The fixed starting layouts. Some differ between the two sides; each is given in that side's own coordinates.
enum class Layout {
    Base,
    L118,
    L28,
    General,
    Griot,
    Marchand,
    BigBoss,
    Challenge1,
    Challenge3,
    Challenge4,
};

HalfBoard fixedLayout(Layout layout, Side side);

// What a match of that plan lays on that side; nothing for Perso, which has no layout.
std::optional<HalfBoard> planLayout(Plan plan, Side side);

// The five random layouts, numbered 1 to 5; the same grids serve both sides.
HalfBoard randomLayout(int number);

// Map match against the computer, drawn separately for each side: layout 4 twice as likely as each other.
HalfBoard initPlanAleatoire(Draw& draw);

// The number stored for an online map match: 2, 2, 3, 4, 5, 5 for a draw of 0..5.
int getNomPlateauAleatoire(Draw& draw);

// The layout of an online map match from its stored number: 0 -> 1, 1 -> 2, 2 -> 3, 3 or 4 -> 4, else 5.
HalfBoard initPlateauAleaOnlineMap(int storedNumber);

} // namespace semailles::board
