/*
 * Tests the seed count on hand-made boards and through a live move, then how setupOf spreads run
 * numbers over setups. Setups are gathered in sets, so a repeat shows as too small a size.
 */
#include "soak_checks.h"
#include "soak_match.h"

#include "board/layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace semailles::soak {
namespace {

using board::HalfBoard;
using board::Layout;
using board::Side;

TEST(SoakChecks, BoardFaults) {
    const HalfBoard base = board::fixedLayout(Layout::Base, Side::Humain);
    HalfBoard oneLess = base;
    // A base half holds 32 seeds, so this leaves 31 + 32 = 63: a fault with an empty hand, none
    // with one seed in it.
    oneLess[{0, 0}] -= 1;
    HalfBoard negative = base;
    negative[{0, 1}] = -1;
    negative[{0, 0}] += 1;
    struct Case {
        const char* name;
        HalfBoard a;
        int inHand;
        bool fault;
    };
    const Case cases[] = {
        {"the start", base, 0, false},
        {"a seed lost", oneLess, 0, true},
        {"the lost seed in hand", oneLess, 1, false},
        {"a seed too many in hand", base, 1, true},
        {"a negative count, total kept", negative, 0, true},
        {"a negative hand", oneLess, -1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!boardFault(c.a, base, c.inHand).empty(), c.fault) << c.name;
}

TEST(SoakChecks, TheHandKeepsTheSeedsOfARealMoveCounted) {
    const HalfBoard base = board::fixedLayout(Layout::Base, Side::Humain);
    board::LiveMove live(base, base, board::Mode::Avion);
    ASSERT_TRUE(live.start({1, 3}));
    // At least one step must leave the board alone off 64, or the loop would pass even if the hand
    // were ignored.
    bool boardAloneWasShort = false;
    while (!live.finished()) {
        const board::Step step = live.next();
        EXPECT_EQ(boardFault(live.mover(), live.opponent(), inHandAfter(step)), "");
        boardAloneWasShort |= !boardFault(live.mover(), live.opponent()).empty();
    }
    EXPECT_TRUE(boardAloneWasShort);
}

TEST(SoakSetups, ShortRunsCoverEveryLayoutVariantFirstSideAndPairOfOpponents) {
    // The random flag is in the key so that a layout and a random number of equal value stay
    // distinct.
    std::set<std::tuple<bool, int, int, int>> boards; // random?, layout or number, variant, first
    for (std::uint64_t i = 0; i < 60; ++i) {
        const MatchSetup s = setupOf(i);
        boards.emplace(s.randomLayout, s.randomLayout ? s.randomNumber : static_cast<int>(s.layout),
                       static_cast<int>(s.mode), static_cast<int>(s.first));
    }
    EXPECT_EQ(boards.size(), 15u * 2 * 2);
    std::set<std::pair<int, int>> pairs;
    // Steps of 60 skip whole rounds of boards, so each i must bring a new pair of opponents.
    for (std::uint64_t i = 0; i < 60 * kPickerCount * kPickerCount; i += 60)
        pairs.emplace(static_cast<int>(setupOf(i).humain), static_cast<int>(setupOf(i).bot));
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(kPickerCount * kPickerCount));
}

} // namespace
} // namespace semailles::soak
