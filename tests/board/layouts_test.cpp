/*
 * Checks the starting positions: the fixed layouts, the five numbered random ones, and the ways a
 * plan or a draw selects among them. Scripted draws replace chance, so every outcome from 0 to 5
 * is tried in turn.
 */
#include "board/layouts.h"

#include "board/scripted_draw.h"

#include <gtest/gtest.h>

namespace semailles::board {
namespace {

using testing::ScriptedDraw;

// The two sides together start with 64 seeds, a total that the move tests also count on.
TEST(Layouts, EveryLayoutHoldsThirtyTwoSeeds) {
    for (Layout l : {Layout::Base, Layout::L118, Layout::L28, Layout::General, Layout::Griot, Layout::Marchand,
                     Layout::BigBoss, Layout::Challenge1, Layout::Challenge3, Layout::Challenge4})
        for (Side side : {Side::Humain, Side::Bot}) EXPECT_EQ(fixedLayout(l, side).total(), 32) << static_cast<int>(l);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(randomLayout(n).total(), 32) << n;
}

TEST(Layouts, RowsAsWritten) {
    EXPECT_EQ(fixedLayout(Layout::Base, Side::Bot),
              HalfBoard::fromRows({3, 0, 3, 3, 0, 3, 3, 0}, {1, 0, 1, 4, 4, 0, 4, 3}));
    EXPECT_EQ(fixedLayout(Layout::BigBoss, Side::Bot),
              HalfBoard::fromRows({4, 0, 2, 1, 3, 3, 0, 6}, {0, 8, 0, 0, 0, 0, 5, 0}));
    EXPECT_EQ(fixedLayout(Layout::Marchand, Side::Humain),
              HalfBoard::fromRows({3, 2, 1, 4, 0, 5, 0, 0}, {6, 0, 0, 0, 3, 0, 7, 1}));
    for (int c = 0; c < kColumns; ++c) EXPECT_EQ(randomLayout(2).at(0, c), 0); // layout 2: front row empty
}

TEST(Layouts, PlanPicksEachSidesLayout) {
    EXPECT_EQ(planLayout(Plan::P118, Side::Humain), fixedLayout(Layout::L118, Side::Humain));
    EXPECT_EQ(planLayout(Plan::Challenge2, Side::Bot), fixedLayout(Layout::BigBoss, Side::Bot));
    EXPECT_EQ(planLayout(Plan::Challenge3, Side::Humain), fixedLayout(Layout::Challenge3, Side::Humain));
    // The two sides of one plan may use different layouts: here the human has Challenge3 and the
    // computer Marchand.
    EXPECT_EQ(planLayout(Plan::Challenge3, Side::Bot), fixedLayout(Layout::Marchand, Side::Bot));
    EXPECT_EQ(planLayout(Plan::Challenge6, Side::Humain), fixedLayout(Layout::Challenge3, Side::Humain));
    EXPECT_EQ(planLayout(Plan::Challenge5, Side::Bot), fixedLayout(Layout::BigBoss, Side::Bot));
    // This plan has no layout of its own, so a caller must handle an empty result.
    EXPECT_EQ(planLayout(Plan::Perso, Side::Humain), std::nullopt);
}

TEST(Layouts, MapDrawGivesLayoutFourTwice) {
    // Indexed by the draw. Draws 3 and 4 both give layout 4, which therefore comes up twice in
    // six.
    const int expected[6] = {1, 2, 3, 4, 4, 5};
    for (int r = 0; r < 6; ++r) {
        ScriptedDraw draw({r});
        EXPECT_EQ(initPlanAleatoire(draw), randomLayout(expected[r])) << r;
        // Exactly one draw is made, with bounds 0 and 6. A second one would change the sequence
        // for whatever draws next.
        EXPECT_EQ(draw.asked, (std::vector<std::pair<int, int>>{{0, 6}}));
    }
}

TEST(Layouts, OnlineMapNumbers) {
    // The number stored for a draw is not the draw itself: 0 and 1 both store 2, while 4 and 5
    // both store 5.
    const int stored[6] = {2, 2, 3, 4, 5, 5};
    for (int r = 0; r < 6; ++r) {
        ScriptedDraw draw({r});
        EXPECT_EQ(getNomPlateauAleatoire(draw), stored[r]);
    }
    EXPECT_EQ(initPlateauAleaOnlineMap(0), randomLayout(1));
    EXPECT_EQ(initPlateauAleaOnlineMap(3), randomLayout(4));
    // Numbers 3 and 4 share layout 4, and numbers outside the range, such as 7 or -1, fall back to
    // layout 5 instead of failing.
    EXPECT_EQ(initPlateauAleaOnlineMap(4), randomLayout(4));
    EXPECT_EQ(initPlateauAleaOnlineMap(7), randomLayout(5));
    EXPECT_EQ(initPlateauAleaOnlineMap(-1), randomLayout(5));
}

} // namespace
} // namespace semailles::board
