// The back key in a match: it closes the panel open on top, else opens the pause menu.
#include "match_fixture.h"

#include <vector>

namespace semailles::match::testing {
namespace {

// One state of the screen, reached by pressing the buttons in order, and what a single back key
// must leave of it.
struct BackCase {
    const char* what;
    std::vector<const char*> presses; // buttons pressed before the back key
    std::vector<const char*> openAfter;
    std::vector<const char*> closedAfter;
    // 0 while the pause menu is open, 1 while the match runs.
    double timeScale;
    // GoogleTest finds this by the argument's type and prints the case's words instead of its
    // bytes.
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.what; }
};

class BackKey : public MatchFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, ClosesWhatIsOnTopElseOpensThePauseMenu) {
    const BackCase& t = GetParam();
    demarrer(Premier::Humain);
    driver.advance(6);
    for (const char* button : t.presses) ASSERT_EQ(driver.press(button), platform::PressResult::Pressed) << button;
    driver.back();
    for (const char* panel : t.openAfter) EXPECT_TRUE(driver.visible(panel)) << panel;
    for (const char* panel : t.closedAfter) EXPECT_FALSE(driver.visible(panel)) << panel;
    EXPECT_EQ(engine().timeScale(), t.timeScale);
}

// Only the top panel closes: after BoutonPause and BoutonRestart, back removes PanelRestart, while
// PanelPause stays and time remains at 0. With the rules open, back closes them without opening
// the pause menu.
INSTANTIATE_TEST_SUITE_P(Cases, BackKey, ::testing::Values(
    BackCase{"nothing open", {}, {"PanelPause"}, {}, 0},
    BackCase{"the pause menu", {"BoutonPause"}, {}, {"PanelPause"}, 1},
    BackCase{"the rules", {"BoutonTutoRapide"}, {}, {"PanelTutoRapide", "PanelPause"}, 1},
    BackCase{"the restart confirmation", {"BoutonPause", "BoutonRestart"}, {"PanelPause"}, {"PanelRestart"}, 0},
    BackCase{"the exit confirmation", {"BoutonPause", "BoutonExit"}, {"PanelPause"}, {"PanelExit"}, 0}));

TEST_F(MatchFixture, TheBackKeyDoesNothingOnceTheMatchIsOver) {
    demarrer(Premier::Humain);
    // The bot has a single seed, so the one move from (1, 7) is enough to end the match.
    poser(board::HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 0, 2}),
          board::HalfBoard::fromRows({0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(attendreTour(board::Side::Humain));
    ASSERT_EQ(toucher(board::Side::Humain, {1, 7}), platform::PressResult::Pressed);
    // The end panel may come some time after the press, so the back key waits until it shows.
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.visible("PanelRejouer"); }, 30));
    driver.back();
    EXPECT_TRUE(driver.visible("PanelRejouer"));
    EXPECT_FALSE(driver.visible("PanelPause"));
    // Time still runs, so no pause was started behind the end panel, and neither side is marked as
    // having the turn.
    EXPECT_EQ(engine().timeScale(), 1);
    EXPECT_FALSE(driver.visible("MarqueurTourHumain"));
    EXPECT_FALSE(driver.visible("MarqueurTourIa"));
}

} // namespace
} // namespace semailles::match::testing
