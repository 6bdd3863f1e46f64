// The desktop's rewarded video, the game's own trailer, watched to its end or closed early, on virtual time.
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "frontend/shop/magasin_names.h"
#include "platform/headless/headless_driver.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;
namespace m = frontend::magasin;

// Plays the shop's rewarded video on virtual time and checks the gold balance afterwards. The
// fixture does the whole walk to the video: it wires the game, writes the settings, opens the hub,
// then the shop, and presses through to the free gold button. Each test therefore starts with the
// trailer just opened, and only moves time on or closes it.
struct PromotionVideoTest : ::testing::Test {
    HeadlessDriver driver;
    void SetUp() override {
        wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        useEnglishTexts(driver.engine());
        auto& settings = driver.engine().settings();
        // Written before the first scene loads, so the hub and the shop open with these values
        // already in place.
        settings.setString(keys::IsPersonnageBrief, "ok");
        settings.setString(keys::animerDoigtMagasin, "ok");
        settings.setInt(keys::kpa, 5);
        // Both tests measure against this balance: 100 + 50 = 150 after a full viewing, still 100
        // after an early close.
        settings.setInt(keys::nbGold, 100);
        ASSERT_TRUE(driver.loadScene("Map")); // gold videos are offered once the hub has been seen
        ASSERT_TRUE(driver.loadScene("Magasin"));
        // A failed ASSERT in SetUp keeps the test body from running, so a broken step here is
        // reported where it happens.
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(driver.press(m::BtnArticleSuivant), PressResult::Pressed);
        driver.advance(2.1);
        ASSERT_EQ(driver.press(m::article(5)), PressResult::Pressed);
        driver.advance(0.4);
        ASSERT_EQ(driver.press(m::BtnFreeGold), PressResult::Pressed);
    }
    int gold() { return driver.engine().settings().getInt(keys::nbGold); }
};

TEST_F(PromotionVideoTest, WatchedToItsEndItPaysFiftyGold) {
    ASSERT_TRUE(driver.visible("PubPromotion"));
    EXPECT_EQ(driver.text("PubCompteARebours"), "<b>15</b>");
    EXPECT_EQ(driver.text("PubMaitre"), "Kibozo, the General");
    EXPECT_EQ(driver.press(m::BtnFermerMoreCoins), PressResult::Blocked) << "the trailer covers the shop";
    driver.advance(7.5);
    EXPECT_EQ(driver.text("PubMaitre"), "Makoko, the Merchant");
    // 7.5 + 7.3 = 14.8 s, just short of the 15 the countdown showed; the 0.3 s further on make
    // 15.1 and cross the end.
    driver.advance(7.3);
    EXPECT_TRUE(driver.visible("PubPromotion"));
    EXPECT_EQ(gold(), 100);
    driver.advance(0.3);
    EXPECT_FALSE(driver.visible("PubPromotion"));
    EXPECT_EQ(gold(), 150);
}

TEST_F(PromotionVideoTest, ClosedEarlyItPaysNothing) {
    driver.advance(5);
    ASSERT_EQ(driver.press("BtnFermerPub"), PressResult::Pressed);
    driver.frames(1);
    EXPECT_FALSE(driver.visible("PubPromotion"));
    // Longer than the whole 15 s trailer, so a payment left on a timer after closing would show in
    // the balance.
    driver.advance(20);
    EXPECT_EQ(gold(), 100);
    EXPECT_TRUE(driver.visible(m::PanelMoreCoins)) << "the panel stays for another try";
}

} // namespace
} // namespace semailles::app
