#include "match_fixture.h"

#include "board/layouts.h"
#include "match/un_trou.h"
#include "platform/engine/game_object.h"

namespace semailles::match::testing {
namespace {

using board::Side;

TEST_F(MatchFixture, TheSceneHasThirtyTwoNamedHolesLaidWithTheBaseLayout) {
    demarrer(Premier::Humain);
    for (Side side : {Side::Humain, Side::Bot}) {
        EXPECT_EQ(plateau(side), board::fixedLayout(board::Layout::Base, side));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c) {
                UnTrou* hole = cote(side).trou({r, c});
                ASSERT_NE(hole, nullptr);
                EXPECT_EQ(hole->gameObject().name(), board::holeName(side, {r, c}));
                EXPECT_EQ(hole->listePion.size(), static_cast<std::size_t>(hole->nbPion));
            }
    }
    EXPECT_EQ(driver.text("NbPionHumainText"), "<b>32</b>");
    EXPECT_EQ(driver.text("NbPionHautIaText"), "<b>32</b>");
    EXPECT_EQ(driver.text("TH03"), "<b>3</b>");
    EXPECT_EQ(driver.text("TextIa"), "Zokwezo");
    EXPECT_EQ(driver.text("TextQuiJoueHumain"), "game.youstartplayer1");
    EXPECT_TRUE(cote(Side::Humain).jeJoue);
    EXPECT_FALSE(cote(Side::Bot).jeJoue);
}

} // namespace
} // namespace semailles::match::testing
