// Screens that wait for the player ask for no frame: the window sleeps until an input or a timed
// moment. A screen where something checks every frame keeps the engine's agenda polling, and the
// window then wakes ten times a second for nothing.
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "platform/headless/headless_driver.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;

TEST(ScreensAtRest, AScreenWaitingForThePlayerRunsNoFrameOfItsOwn) {
    for (const char* scene : {"Main Menu", "Niveau", "Map", "Jeu", "Histoire", "ChallengeMenu", "Matches", "Compte"}) {
        HeadlessDriver driver;
        wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        useEnglishTexts(driver.engine());
        driver.engine().settings().setString(progress::keys::hommage, "done");
        ASSERT_TRUE(driver.loadScene(scene)) << scene;
        driver.advance(120); // the opening animations, and the computer's first move in a match
        int polled = 0;
        for (int second = 0; second < 30; ++second) {
            driver.advance(1);
            if (driver.engine().agenda().polling) ++polled;
        }
        EXPECT_EQ(polled, 0) << scene;
    }
}

} // namespace
} // namespace semailles::app
