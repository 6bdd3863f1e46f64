/*
 * Follows a change of scene made through LoadLevel, on virtual time. ChargementScene shows the
 * loading screen and restores normal speed at once, then a poll one second later lets the new
 * scene in. A scene that does not exist leaves the old one in place under the loading screen.
 */
#include "frontend/lang/lang_resources.h"
#include "frontend/scenes/load_level.h"
#include "frontend/scenes/loading_screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

using namespace semailles;
using namespace semailles::platform;

namespace {

struct LoadLevelFixture : ::testing::Test {
    HeadlessDriver driver;
    void SetUp() override {
        // The language is set before the scene loads, so the loading label is built in French.
        auto& lang = driver.engine().provide<frontend::LangResources>();
        lang.readFile = frontend::langFolderReader(SEMAILLES_SOURCE_ASSETS "/lang");
        lang.deviceLanguage = [] { return std::string("French"); };
        driver.engine().registry().add("Jeu", [](Scene& s) { frontend::addLoadingScreen(s.createObject("_GMJeu")); });
        driver.engine().registry().add("Map", [](Scene& s) { s.createObject("MapRoot"); });
        ASSERT_TRUE(driver.loadScene("Jeu"));
    }
    frontend::LoadLevel& loader() { return *driver.find("_GMJeu")->getComponent<frontend::LoadLevel>(); }
};

TEST_F(LoadLevelFixture, CoversTheChangeAndActivatesAfterTheFirstPoll) {
    EXPECT_FALSE(driver.visible("LoadingScreen"));
    double start = driver.now();
    loader().ChargementScene("Map");
    EXPECT_TRUE(driver.visible("LoadingScreen"));
    EXPECT_TRUE(loader().active);
    // Built on the next frame, it waits at 0.9 until the poll one second later lets it in.
    driver.advanceTo(start + 0.99);
    // Just short of one second the old scene is still the active one, even though the new one is
    // ready.
    EXPECT_EQ(driver.engine().activeScene().name(), "Jeu");
    ASSERT_TRUE(driver.advanceUntil([&] { return driver.engine().activeScene().name() == "Map"; }, 1.1));
    EXPECT_NEAR(driver.now() - start, 1.0, 0.02);
    EXPECT_FALSE(driver.visible("LoadingScreen"));
    EXPECT_NE(driver.find("MapRoot"), nullptr);
}

TEST_F(LoadLevelFixture, LeavingAPausedMatchRestoresNormalSpeed) {
    driver.engine().setTimeScale(0);
    loader().ChargementScene("Map");
    // The speed is back before any frame runs. Left at 0, a wait counted in scaled time would
    // never end.
    EXPECT_FLOAT_EQ(driver.engine().timeScale(), 1);
    EXPECT_TRUE(driver.advanceUntil([&] { return driver.engine().activeScene().name() == "Map"; }, 3));
}

TEST_F(LoadLevelFixture, AnUnknownSceneLeavesTheLoadingScreenUp) {
    loader().ChargementScene("Nowhere");
    // Five seconds are well past the first poll, so the screen is not merely waiting for it.
    driver.advance(5);
    EXPECT_EQ(driver.engine().activeScene().name(), "Jeu");
    EXPECT_TRUE(driver.visible("LoadingScreen"));
}

TEST_F(LoadLevelFixture, TheLoadingLabelIsLocalized) {
    EXPECT_EQ(loader().loadingLabel->text, "Chargement…");
}

} // namespace
