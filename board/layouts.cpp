/*
 * Holds the starting grids as compile-time constants and picks one by layout, by plan or by
 * number. A plan is first translated to a layout, so the choice between the grids of the two sides
 * is made in one place, except where a plan pairs different layouts. Random grids go through one
 * numbered lookup, used both by the local draw and by the number stored for online matches.
 */
#include "board/layouts.h"

namespace semailles::board {

namespace {

// Every grid here, the random ones included, adds up to 32 seeds, so any pairing of two sides
// starts with 64 on the board. Here row 0 has 15 and row 1 has 17. Keep that sum when editing a
// grid.
constexpr HalfBoard kBase = HalfBoard::fromRows({3, 0, 3, 3, 0, 3, 3, 0}, {1, 0, 1, 4, 4, 0, 4, 3});
constexpr HalfBoard k118 = HalfBoard::fromRows({2, 2, 2, 2, 2, 2, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 18});
constexpr HalfBoard k28 = HalfBoard::fromRows({8, 0, 2, 2, 2, 2, 0, 0}, {0, 0, 0, 2, 2, 2, 2, 8});
constexpr HalfBoard kGeneral = HalfBoard::fromRows({16, 0, 4, 0, 4, 2, 0, 0}, {0, 2, 0, 0, 0, 0, 2, 2});
constexpr HalfBoard kMarchandHumain = HalfBoard::fromRows({3, 2, 1, 4, 0, 5, 0, 0}, {6, 0, 0, 0, 3, 0, 7, 1});
constexpr HalfBoard kMarchandBot = HalfBoard::fromRows({0, 0, 0, 3, 5, 0, 5, 0}, {3, 3, 2, 0, 0, 4, 0, 7});
constexpr HalfBoard kBigBossHumain = HalfBoard::fromRows({4, 0, 0, 0, 0, 0, 0, 4}, {0, 4, 4, 4, 4, 4, 4, 0});
constexpr HalfBoard kBigBossBot = HalfBoard::fromRows({4, 0, 2, 1, 3, 3, 0, 6}, {0, 8, 0, 0, 0, 0, 5, 0});
constexpr HalfBoard kChallenge3 = HalfBoard::fromRows({0, 3, 2, 5, 1, 0, 0, 0}, {7, 0, 2, 0, 4, 0, 7, 1});
constexpr HalfBoard kChallenge4Humain = HalfBoard::fromRows({1, 2, 1, 1, 2, 0, 3, 4}, {7, 3, 6, 0, 2, 0, 0, 0});
constexpr HalfBoard kChallenge4Bot = HalfBoard::fromRows({0, 0, 3, 0, 6, 1, 3, 0}, {9, 1, 5, 0, 3, 1, 0, 0});

constexpr HalfBoard kRandom[5] = {
    HalfBoard::fromRows({0, 0, 4, 0, 4, 2, 4, 0}, {0, 4, 0, 4, 2, 4, 0, 4}),
    HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {5, 5, 5, 1, 1, 5, 5, 5}),
    HalfBoard::fromRows({0, 10, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 10}),
    HalfBoard::fromRows({0, 3, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2, 3}),
    HalfBoard::fromRows({0, 0, 0, 0, 10, 0, 0, 0}, {10, 0, 0, 2, 0, 0, 0, 10}),
};

} // namespace

HalfBoard fixedLayout(Layout layout, Side side) {
    const bool humain = side == Side::Humain;
    switch (layout) {
    case Layout::Base:
    case Layout::Challenge1:
        return kBase;
    case Layout::L118:
    case Layout::Griot:
        return k118;
    case Layout::L28:
        return k28;
    case Layout::General:
        return kGeneral;
    case Layout::Marchand:
        return humain ? kMarchandHumain : kMarchandBot;
    case Layout::BigBoss:
        return humain ? kBigBossHumain : kBigBossBot;
    case Layout::Challenge3:
        return kChallenge3;
    case Layout::Challenge4:
        return humain ? kChallenge4Humain : kChallenge4Bot;
    }
    // Reached only when layout holds a value outside the enumeration, such as one cast from an
    // integer.
    return {};
}

std::optional<HalfBoard> planLayout(Plan plan, Side side) {
    const bool humain = side == Side::Humain;
    switch (plan) {
    case Plan::Base:
        return fixedLayout(Layout::Base, side);
    case Plan::P118:
        return fixedLayout(Layout::L118, side);
    case Plan::P28:
        return fixedLayout(Layout::L28, side);
    case Plan::Perso:
        return std::nullopt;
    case Plan::General:
        return fixedLayout(Layout::General, side);
    case Plan::Griot:
        return fixedLayout(Layout::Griot, side);
    case Plan::Marchand:
        return fixedLayout(Layout::Marchand, side);
    case Plan::BigBoss:
    case Plan::Challenge2:
        return fixedLayout(Layout::BigBoss, side);
    case Plan::Challenge1:
        return fixedLayout(Layout::Challenge1, side);
    // The two sides play different layouts here, so the side picks the layout first and
    // fixedLayout then picks the grid: the bot gets kMarchandBot, never the humain version.
    case Plan::Challenge3:
        return humain ? fixedLayout(Layout::Challenge3, side) : fixedLayout(Layout::Marchand, side);
    case Plan::Challenge4:
        return fixedLayout(Layout::Challenge4, side);
    // The humain side starts as in Challenge3, but the bot gets kBigBossBot.
    case Plan::Challenge5:
    case Plan::Challenge6:
        return humain ? fixedLayout(Layout::Challenge3, side) : fixedLayout(Layout::BigBoss, side);
    }
    return std::nullopt;
}

// Numbers start at 1 while the array starts at 0, so number 5 reads kRandom[4]. Anything outside 1
// to 5 gives a default HalfBoard instead of reading past the array.
HalfBoard randomLayout(int number) {
    if (number < 1 || number > 5) return {};
    return kRandom[number - 1];
}

// Draws 3 and 4 both map to layout 4, which gives it two of the six slots. A draw outside 0 to 5
// falls back to the first slot, layout 1.
HalfBoard initPlanAleatoire(Draw& draw) {
    constexpr int kLayoutByDraw[6] = {1, 2, 3, 4, 4, 5};
    const int r = draw.range(0, 6);
    return randomLayout(kLayoutByDraw[r < 0 || r > 5 ? 0 : r]);
}

// The result is a stored number, not a layout number, and has to go through
// initPlateauAleaOnlineMap: a draw of 2 stores 3, which stands for layout 4. An out-of-range draw
// stores 2.
int getNomPlateauAleatoire(Draw& draw) {
    constexpr int kNumberByDraw[6] = {2, 2, 3, 4, 5, 5};
    const int r = draw.range(0, 6);
    return kNumberByDraw[r < 0 || r > 5 ? 0 : r];
}

HalfBoard initPlateauAleaOnlineMap(int storedNumber) {
    switch (storedNumber) {
    case 0:
        return randomLayout(1);
    case 1:
        return randomLayout(2);
    case 2:
        return randomLayout(3);
    case 3:
    case 4:
        return randomLayout(4);
    // Takes 5 and also any other number, negative ones included, so a stored value always yields a
    // grid.
    default:
        return randomLayout(5);
    }
}

} // namespace semailles::board
