// The hub's attack points on a fixed clock: the remaining time, a point coming back, the time videos.
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/scripted_rewarded_videos.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;

// Starts every test from a wired game with 250 gold, six time videos left and today's date against
// them. The number of attack points is left to each test, which must set it before loading the
// hub.
struct HubAttackPointsTest : ::testing::Test {
    HeadlessDriver driver;
    // Shared with the engine, so a test can change the outcomes or the readiness between two
    // presses and then read which videos were shown.
    std::shared_ptr<ScriptedRewardedVideos> videos = std::make_shared<ScriptedRewardedVideos>();

    void SetUp() override {
        wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        useEnglishTexts(driver.engine());
        // Put in place after wireGame, so that nothing the wiring installs can replace it.
        driver.engine().state<AdvertisingService>().videos = videos;
        settings().setString(keys::IsPersonnageBrief, "ok");
        settings().setInt(keys::nbGold, 250);
        settings().setInt(keys::videoparjour, 6);
        // The same day as the driver's clock. An earlier date would make the hub give the videos
        // back on loading, as the last test shows.
        settings().setString(keys::dateDuJourVideoPub, "23/12/2026");
    }
    SettingsStore& settings() { return driver.engine().settings(); }
    void openPanel() {
        ASSERT_EQ(driver.press("BtnKpa"), PressResult::Pressed);
        // Gives the panel time to open before a test presses the buttons on it.
        driver.advance(0.4);
    }
};

TEST_F(HubAttackPointsTest, APointComesBackAfterTwoHoursOnTheHub) {
    settings().setInt(keys::kpa, 3);
    ASSERT_TRUE(driver.loadScene("Map"));
    driver.advance(0.1);
    EXPECT_EQ(driver.text("TextTempsRestant"), "2h 0m") << "the period started on the first frame";
    EXPECT_EQ(settings().getString(keys::DateDebut), "23/12/2026 12:00:00");
    // The clock is moved on its own, then frames are run so that the label is written again: two
    // hours less 30 minutes leaves 1h 30m.
    driver.clock().advanceSeconds(30 * 60);
    driver.advance(1.1);
    EXPECT_EQ(driver.text("TextTempsRestant"), "1h 30m");
    // With the 30 minutes already gone, this completes the 120 minutes of the period.
    driver.clock().advanceSeconds(90 * 60);
    driver.advance(1.1);
    EXPECT_EQ(driver.text("TextKpa"), "<b>4</b>");
    EXPECT_EQ(settings().getInt(keys::kpa), 4);
    EXPECT_EQ(settings().getString(keys::DateDebut), "23/12/2026 14:00:00")
        << "the next period starts at once";
}

TEST_F(HubAttackPointsTest, TimeVideosShortenTheWaitUntilTheDayRunsOut) {
    settings().setInt(keys::kpa, 2);
    ASSERT_TRUE(driver.loadScene("Map"));
    openPanel();
    // One outcome is used per press. The two finished videos bring the wait from two hours down to
    // one, while all three presses count against the day: 6 - 3 = 3.
    videos->outcomes = {AdResult::Finished, AdResult::Failed, AdResult::Finished};
    for (int video = 0; video < 3; ++video)
        ASSERT_EQ(driver.press("BtnVideoTemps"), PressResult::Pressed);
    EXPECT_EQ(settings().getFloat(keys::dureeAttente), 1.0f) << "a failed video saves nothing";
    EXPECT_EQ(settings().getInt(keys::videoparjour), 3);
    videos->ready = false;
    for (int video = 0; video < 3; ++video)
        ASSERT_EQ(driver.press("BtnVideoTemps"), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::videoparjour), 0) << "a request uses a video even when none is ready";
    ASSERT_EQ(driver.press("BtnVideoTemps"), PressResult::Pressed);
    EXPECT_EQ(driver.text("TextMessageKpa"), "No more time videos today. Come back tomorrow!");
    // Only the first three presses showed a video. The three made while none was ready and the one
    // refused at zero add nothing here.
    EXPECT_EQ(videos->shown.size(), 3u);
}

TEST_F(HubAttackPointsTest, FullPointsNeedNoVideoAndKeepTheLabel) {
    settings().setInt(keys::kpa, 5);
    ASSERT_TRUE(driver.loadScene("Map"));
    // Longer than two whole periods, so a countdown wrongly running with full points would have
    // had time to show.
    driver.clock().advanceSeconds(5 * 3600);
    driver.advance(1.1);
    EXPECT_FALSE(driver.visible("TextTempsRestant")) << "nothing to wait for";
    EXPECT_FALSE(settings().hasKey(keys::iSProchainKpaEncours));
    openPanel();
    ASSERT_EQ(driver.press("BtnVideoTemps"), PressResult::Pressed);
    EXPECT_EQ(driver.text("TextMessageKpa"), "Your attack points are already full.");
    // A refused press must not use up one of the day's videos.
    EXPECT_EQ(settings().getInt(keys::videoparjour), 6);
    ASSERT_EQ(driver.press("BtnFermerAttente"), PressResult::Pressed);
    driver.advance(0.5);
    EXPECT_FALSE(driver.visible("PanelNbHeureAttente"));
}

TEST_F(HubAttackPointsTest, TheFirstHubOfANewDayGivesTheVideosBack) {
    settings().setInt(keys::kpa, 1);
    settings().setInt(keys::videoparjour, 2);
    settings().setString(keys::dateDuJourVideoPub, "22/12/2026");
    // Loading the hub is enough: the count and the date are both renewed without the test running
    // a frame of its own.
    ASSERT_TRUE(driver.loadScene("Map"));
    EXPECT_EQ(settings().getInt(keys::videoparjour), 6);
    EXPECT_EQ(settings().getString(keys::dateDuJourVideoPub), "23/12/2026");
}

} // namespace
} // namespace semailles::app
