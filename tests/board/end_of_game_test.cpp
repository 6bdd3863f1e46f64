/*
 * Checks who has lost under each set of rules. The classic game looks for a playable hole,
 * Marchand compares seeds or the clock, and General looks at the stores before the totals. Small
 * grids set up each case, and the computer's own versions of two checks must agree with the shared
 * ones.
 */
#include "board/end_of_game.h"
#include "board/simulate.h"

#include "board/grids.h"

#include <gtest/gtest.h>

namespace semailles::board {
namespace {

using testing::grid;

// Sixteen seeds and still no move, since a hole needs at least two to be played.
HalfBoard ones() {
    HalfBoard b;
    for (int i = 0; i < kHoles; ++i) b.onTrack(i) = 1;
    return b;
}

TEST(AijePerdu, OnlyAHoleOfTwoSaves) {
    EXPECT_TRUE(aijePerdu(ones()));
    EXPECT_TRUE(aijePerdu(HalfBoard{}));
    EXPECT_FALSE(aijePerdu(grid({{{1, 4}, 2}})));
    EXPECT_TRUE(IAnormale::aijePerdu(ones()));
}

TEST(ClassicLoser, HumainLosesWhenBothHaveNoMove) {
    const HalfBoard playable = grid({{{0, 0}, 2}});
    // When neither side can move the answer is still Humain, so the order of the two checks
    // matters.
    EXPECT_EQ(classicLoser(ones(), ones()), Side::Humain);
    EXPECT_EQ(classicLoser(ones(), playable), Side::Humain);
    EXPECT_EQ(classicLoser(playable, ones()), Side::Bot);
    EXPECT_EQ(classicLoser(playable, playable), std::nullopt);
}

TEST(Marchand, ClockOrFewerSeeds) {
    const HalfBoard five = grid({{{0, 0}, 5}});
    const HalfBoard six = grid({{{0, 0}, 6}});
    EXPECT_TRUE(aijePerduMarchand(false, five, six));
    EXPECT_FALSE(aijePerduMarchand(false, five, five));
    // The flag decides alone: the side loses with 6 seeds against 5.
    EXPECT_TRUE(aijePerduMarchand(true, six, five));
}

struct GeneralCase {
    int selfStore, selfRest, opponentStore, opponentRest;
    bool lost;
};

TEST(General, StoresThenTotals) {
    const GeneralCase cases[] = {
        {16, 0, 16, 40, false}, // own store above 15 wins whatever the totals
        {15, 0, 16, 0, true},   // the other's store above 15
        {15, 10, 15, 10, true}, // equal totals: both sides have lost
        {15, 11, 15, 10, false},
        {10, 0, 3, 8, true},  // the other leads on seeds
    };
    for (const auto& c : cases) {
        // Hole (0, 0) acts as the store and (1, 5) holds the rest, so the fourth case compares 15
        // + 11 = 26 with 25.
        const HalfBoard self = grid({{{0, 0}, c.selfStore}, {{1, 5}, c.selfRest}});
        const HalfBoard opponent = grid({{{0, 0}, c.opponentStore}, {{1, 5}, c.opponentRest}});
        EXPECT_EQ(aijeperduPartieGeneral(self, opponent), c.lost) << c.selfStore << " " << c.selfRest;
        EXPECT_EQ(IAduGeneral::aijePerdu(self, opponent), c.lost);
    }
}

TEST(General, StopConditionWatchesBothStores) {
    // The result is true while both stores hold 15 or less, and false once either one passes 15.
    EXPECT_TRUE(generalePartieConditionDarret(grid({{{0, 0}, 15}}), grid({{{0, 0}, 15}})));
    EXPECT_FALSE(generalePartieConditionDarret(grid({{{0, 0}, 16}}), grid({{{0, 0}, 15}})));
    EXPECT_FALSE(generalePartieConditionDarret(grid({{{0, 0}, 1}}), grid({{{0, 0}, 16}})));
}

} // namespace
} // namespace semailles::board
