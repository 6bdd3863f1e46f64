// The shop driven as a player would, on virtual time, with the game wired as it ships and scripted videos.
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "frontend/shop/magasin_names.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/scripted_rewarded_videos.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;
namespace m = frontend::magasin;

// Where a swipe starts unless a test gives another point, as the tests that touch a card do.
constexpr Vec2 kSwipeFrom{640, 590};

// Each test gets a fresh engine and settings. The videos are shared with the engine's advertising
// service, so a test can script their outcomes and read what was shown after the wiring is done.
struct ShopTest : ::testing::Test {
    HeadlessDriver driver;
    std::shared_ptr<ScriptedRewardedVideos> videos = std::make_shared<ScriptedRewardedVideos>();

    void SetUp() override {
        wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        useEnglishTexts(driver.engine());
        // Set after wireGame and before a scene is loaded, so the shop finds the scripted videos
        // in the service.
        driver.engine().state<AdvertisingService>().videos = videos;
        settings().setString(keys::animerDoigtMagasin, "ok"); // the hint has its own test
    }
    SettingsStore& settings() { return driver.engine().settings(); }
    // The gold is stored before the scene loads, so the shop starts with it. Settings that decide
    // what is owned are likewise written before this call.
    void open(int gold) {
        settings().setInt(keys::nbGold, gold);
        ASSERT_TRUE(driver.loadScene("Magasin"));
    }
    // Turns the carousel to a position with its buttons, and waits for the cards to settle.
    void turnTo(int position) {
        // The presses are counted from the card now in front, so position is the card's own index
        // just when card 0 is in front. From card 2, turnTo(2) ends on card 4.
        for (int i = 0; i < position; ++i)
            ASSERT_EQ(driver.press(m::BtnArticleSuivant), PressResult::Pressed);
        // A card pressed before it has settled in front may not be interactable, so tests that
        // turn the carousel by hand wait the same 2.1 s before pressing one.
        driver.advance(2.1);
    }
    // Opens what the card leads to. As turnTo counts from the card in front, call it on a freshly
    // loaded shop, where card 0 is in front.
    void choose(int position) {
        turnTo(position);
        ASSERT_EQ(driver.press(m::article(position)), PressResult::Pressed);
    }
    std::string info() { return driver.text(m::TextInfoArticle); }
    // Puts a finger down, holds it for the given time and lifts it at the shifted point, with no
    // move in between. The frame after each touch lets the engine take it in. A shift of {0, 0}
    // makes a tap.
    void swipe(Vec2 by, double seconds, Vec2 from = kSwipeFrom) {
        driver.engine().input().queueTouch({0, TouchPhase::Began, from, 1});
        driver.frames(1);
        driver.advance(seconds);
        driver.engine().input().queueTouch({0, TouchPhase::Ended, {from.x + by.x, from.y + by.y}, 1});
        driver.frames(1);
    }
};

// Gold equal to the price is enough for an item: 500 - 500 leaves 0. The zebrawood board is then
// refused to a player with the same 500 gold.
TEST_F(ShopTest, FiveHundredGoldBuysAFiveHundredItemButNotTheFiveHundredBoard) {
    open(500);
    choose(10); // challenge 5, priced 500
    EXPECT_EQ(driver.text(m::TextMessageAchat), "You have enough gold. Unlock it?");
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_EQ(settings().getString(keys::defi5Paye), "true");
    EXPECT_EQ(settings().getInt(keys::nbGold), 0);
    EXPECT_EQ(driver.text(m::articlePossede(10)), "Owned") << "the card says so";
    EXPECT_FALSE(driver.visible(m::articlePrix(10)));
    EXPECT_FALSE(driver.visible(m::PanelAcheter));
    EXPECT_EQ(driver.text(m::TextNotification), "Item unlocked!");
    driver.advance(3.1);
    EXPECT_FALSE(driver.visible(m::Notification)) << "the notice shows for three seconds";

    settings().setInt(keys::nbGold, 500);
    // One press here and three in the loop bring the carousel back from card 10 to card 6, the
    // boards.
    ASSERT_EQ(driver.press(m::BtnArticlePrecedent), PressResult::Pressed);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(driver.press(m::BtnArticlePrecedent), PressResult::Pressed);
    driver.advance(2.1);
    ASSERT_EQ(driver.press(m::article(6)), PressResult::Pressed);
    ASSERT_TRUE(driver.visible(m::PanelListePlateaux));
    ASSERT_EQ(driver.press(m::BtnPageSuivante), PressResult::Pressed);
    ASSERT_EQ(driver.press(m::BtnPageSuivante), PressResult::Pressed);
    EXPECT_EQ(driver.text(m::TextTitrePlateau), "Zebrawood");
    EXPECT_EQ(driver.text(m::TextEtatPlateau), "Not enough gold… Get more coins!");
    // The button takes the press even when the board cannot be paid for. The refusal shows in what
    // follows: no key is written and the gold stays at 500.
    ASSERT_EQ(driver.press(m::BtnPlateau), PressResult::Pressed);
    EXPECT_FALSE(settings().hasKey(keys::plateauBoisZebre));
    EXPECT_EQ(settings().getInt(keys::nbGold), 500);
    driver.advance(0.4);
    EXPECT_TRUE(driver.visible(m::PanelMoreCoins)) << "short of gold offers more coins";
}

TEST_F(ShopTest, TheCarouselWrapsAroundBothWays) {
    open(0);
    EXPECT_EQ(info(), "Undo: take back your moves as often as you like.");
    ASSERT_EQ(driver.press(m::BtnArticlePrecedent), PressResult::Pressed);
    EXPECT_EQ(info(),
              "Sage's eye: a button that shows or hides how many seeds each hole holds during a match.");
    // The description follows the press at once. The wait further down is for the cards, whose
    // visibility is checked next.
    ASSERT_EQ(driver.press(m::BtnArticleSuivant), PressResult::Pressed);
    EXPECT_EQ(info(), "Undo: take back your moves as often as you like.");
    driver.advance(2.1);
    EXPECT_EQ(driver.press(m::article(12)), PressResult::NotInteractable)
        << "only the card in front is chosen";
    // With card 0 in front, two neighbours show on either side, counted round the end: 11 and 12
    // before it, 1 and 2 after it.
    for (int card : {11, 12, 0, 1, 2}) EXPECT_TRUE(driver.visible(m::article(card))) << card;
    for (int card = 3; card <= 10; ++card) EXPECT_FALSE(driver.visible(m::article(card))) << card;
}

TEST_F(ShopTest, ASwipeMustBeQuickLongEnoughAndMainlySideways) {
    open(0);
    struct Case {
        const char* what;
        Vec2 by;
        double seconds;
        const char* info;
    };
    const char* undo = "Undo: take back your moves as often as you like.";
    const char* friends = "Play with a friend: invite your friends to online matches.";
    // The cases share one carousel, so their order matters. The first swipe goes from card 0 to
    // card 1, the second comes back to 0, and the last three must leave it there. A 60 px swipe
    // turns it in 0.4 s but not in 0.6 s, and 50 px is too short even in 0.1 s. {-40, -70} is
    // about 81 px long but runs more up than sideways.
    for (const Case& c :
         {Case{"60 px left in 0.4 s", {-60, 0}, 0.4, friends},
          Case{"60 px right in 0.4 s", {60, 0}, 0.4, undo}, Case{"60 px left in 0.6 s", {-60, 0}, 0.6, undo},
          Case{"50 px left", {-50, 0}, 0.1, undo}, Case{"mainly upwards", {-40, -70}, 0.1, undo}}) {
        swipe(c.by, c.seconds);
        EXPECT_EQ(info(), c.info) << c.what;
    }
}

TEST_F(ShopTest, ASwipeAcrossTheCardInFrontTurnsTheCarouselWithoutChoosingIt) {
    open(0);
    // Starting on the card itself puts the finger down on its button, so the same gesture could be
    // taken for a press or for a swipe.
    const Vec2 card = driver.find(m::article(0))->worldPosition();
    swipe({-80, 0}, 0.2, card);
    EXPECT_EQ(info(), "Play with a friend: invite your friends to online matches.");
    EXPECT_FALSE(driver.visible(m::PanelAcheter));
    // Nothing is checked after this tap, sent while the cards are still turning. The card's
    // position is read again after the wait for the tap that counts.
    swipe({0, 0}, 0.1, driver.find(m::article(1))->worldPosition());
    driver.advance(2.1);
    swipe({0, 0}, 0.1, driver.find(m::article(1))->worldPosition());
    EXPECT_TRUE(driver.visible(m::PanelAcheter)) << "a tap still chooses it";
}

TEST_F(ShopTest, TheBoardListIgnoresSwipes) {
    open(0);
    turnTo(6);
    ASSERT_EQ(driver.press(m::article(6)), PressResult::Pressed);
    // At 200 px in 0.1 s this would turn the carousel, as the same swipe does once the list is
    // closed. Here the open list is what stops it.
    swipe({-200, 0}, 0.1);
    EXPECT_EQ(info(), "Boards: give your board a new look.");
    ASSERT_EQ(driver.press(m::BtnFermerPlateaux), PressResult::Pressed);
    swipe({-200, 0}, 0.1);
    EXPECT_EQ(info(), "Zone alerts: be warned as soon as one of your zones is attacked.");
}

TEST_F(ShopTest, BuyingEbonyWhitensTheLabelsAndABrickBoardInUseBlackensThem) {
    // The brick board is owned from the start: its key holds a value, here the key's own text. It
    // must be written before the shop opens.
    settings().setString(keys::plateauBrique, keys::plateauBrique);
    open(1501);
    turnTo(6);
    ASSERT_EQ(driver.press(m::article(6)), PressResult::Pressed);
    // Two steps back from the page the list opens on wrap round its start and reach ebony.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(driver.press(m::BtnPagePrecedente), PressResult::Pressed);
    EXPECT_EQ(driver.text(m::TextTitrePlateau), "Ebony");
    // Ebony costs 1500, leaving 1 of the 1501 gold. The purchase also puts the board in use,
    // writing the skin and the label colour, yet the list stays open.
    ASSERT_EQ(driver.press(m::BtnPlateau), PressResult::Pressed);
    EXPECT_EQ(settings().getString(keys::plateauEbene), "ébène");
    EXPECT_EQ(settings().getString(keys::plateauSkin), "ébène");
    EXPECT_EQ(settings().getString(keys::couleurNbPion), "B");
    EXPECT_EQ(settings().getInt(keys::nbGold), 1);
    EXPECT_EQ(driver.text(m::BtnPlateau), "Use this board");

    // Taking ebony as page 11, eight steps back (11 to 3) reach brick.
    for (int page = 11; page > 3; --page)
        ASSERT_EQ(driver.press(m::BtnPagePrecedente), PressResult::Pressed);
    EXPECT_EQ(driver.text(m::TextTitrePlateau), "Brick");
    EXPECT_EQ(driver.text(m::BtnPlateau), "Use this board");
    // Using an owned board changes the skin and the label colour but costs nothing: the gold is
    // still 1 at the end.
    ASSERT_EQ(driver.press(m::BtnPlateau), PressResult::Pressed);
    EXPECT_EQ(settings().getString(keys::plateauSkin), "brique");
    EXPECT_EQ(settings().getString(keys::couleurNbPion), "N");
    EXPECT_FALSE(driver.visible(m::PanelListePlateaux)) << "a board put in use closes the list";
    EXPECT_EQ(driver.text(m::TextNotification), "Your board has been changed.");
    EXPECT_EQ(settings().getInt(keys::nbGold), 1);
}

TEST_F(ShopTest, AStoryBossCannotBeBoughtBeforeItsStage) {
    // 5000 gold is far more than the boss costs, so a refusal can come from the story stage alone.
    open(5000);
    choose(2);
    EXPECT_EQ(driver.text(m::TextMessageAchat),
              "Beat Loukouza the Griot in story mode before buying Makoko.");
    EXPECT_EQ(driver.text(m::BtnDebloquer), "Locked");
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_FALSE(settings().hasKey(keys::boss3ePaye));
    EXPECT_EQ(settings().getInt(keys::nbGold), 5000);
    ASSERT_EQ(driver.press(m::BtnFermerAchat), PressResult::Pressed);

    // The stage is read when the card is chosen again, without reloading the shop. The boss then
    // costs 800: 5000 - 800 = 4200.
    settings().setString(keys::isTroisiemeDefiActive, "ok");
    ASSERT_EQ(driver.press(m::article(2)), PressResult::Pressed);
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_EQ(settings().getString(keys::boss3ePaye), "true");
    EXPECT_EQ(settings().getInt(keys::nbGold), 4200);

    turnTo(2); // the fourth boss waits for the third one beaten
    // Buying the third boss does not count as beating him, so the fourth stays locked although the
    // third is now owned.
    ASSERT_EQ(driver.press(m::article(4)), PressResult::Pressed);
    EXPECT_EQ(driver.text(m::TextMessageAchat),
              "Beat Makoko the Merchant in story mode before buying Veyzo.");
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_FALSE(settings().hasKey(keys::boss4ePaye));
}

TEST_F(ShopTest, TheChatIsSoldForTwoHundredGold) {
    open(1000);
    choose(3);
    EXPECT_TRUE(driver.visible(m::articlePrix(3)));
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_EQ(settings().getString(keys::chatPaye), "true");
    // The chat's price shows in the difference: 1000 - 800 = 200.
    EXPECT_EQ(settings().getInt(keys::nbGold), 800);
    EXPECT_EQ(driver.text(m::articlePossede(3)), "Owned");
}

TEST_F(ShopTest, FriendPlayIsOwnedByAPlayerWhoPlayedOnlineBeforeItWasSold) {
    // Ownership comes here from a key other than a purchase, so it must be in the settings before
    // the shop builds its cards.
    settings().setString(keys::firstGameEnLigne, "true");
    open(1000);
    EXPECT_EQ(driver.text(m::articlePossede(1)), "Owned");
    choose(1);
    EXPECT_EQ(driver.text(m::TextMessageAchat), "You already own this item.");
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::nbGold), 1000);
}

TEST_F(ShopTest, AnOwnedItemIsNotBoughtTwice) {
    settings().setString(keys::undo, "true");
    open(1000);
    choose(0);
    EXPECT_EQ(driver.text(m::TextMessageAchat), "You already own this item.");
    // The button reads the same for an owned item as for a boss whose stage is not reached; the
    // message above it tells the two apart. Pressing it takes no gold in either case.
    EXPECT_EQ(driver.text(m::BtnDebloquer), "Locked");
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::nbGold), 1000);
}

TEST_F(ShopTest, ShortOfGoldTheUnlockButtonOffersMoreCoins) {
    open(100);
    choose(8);
    EXPECT_EQ(driver.text(m::TextMessageAchat), "Not enough gold… Get more coins!");
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_FALSE(settings().hasKey(keys::tempsAcceleration));
    // The coins panel is given 0.4 s of virtual time to show after the press.
    driver.advance(0.4);
    EXPECT_TRUE(driver.visible(m::PanelMoreCoins));
}

TEST_F(ShopTest, GoldWonWithThePanelOpenMakesTheItemPayable) {
    open(100);
    choose(8);
    EXPECT_EQ(driver.text(m::TextMessageAchat), "Not enough gold… Get more coins!");
    settings().setInt(keys::nbGold, 300);
    // The gold changes behind the open panel, and one frame is enough for its message to follow.
    // The item costs 250, so 300 leaves 50.
    driver.frames(1);
    EXPECT_EQ(driver.text(m::TextMessageAchat), "You have enough gold. Unlock it?");
    ASSERT_EQ(driver.press(m::BtnDebloquer), PressResult::Pressed);
    EXPECT_EQ(settings().getString(keys::tempsAcceleration), "true");
    EXPECT_EQ(settings().getInt(keys::nbGold), 50);
}

TEST_F(ShopTest, TheGoldVideoWaitsForTheHubAndPaysOnlyWhenFinished) {
    open(100);
    choose(5);
    driver.advance(0.4);
    // The press is accepted but starts no video, since this run has not yet gone through the Map
    // scene.
    ASSERT_EQ(driver.press(m::BtnFreeGold), PressResult::Pressed);
    EXPECT_TRUE(videos->shown.empty()) << "not before the hub has been shown in this run";

    settings().setString(keys::IsPersonnageBrief, "ok");
    ASSERT_TRUE(driver.loadScene("Map"));
    ASSERT_TRUE(driver.loadScene("Magasin"));
    choose(5);
    driver.advance(0.4);
    // One outcome is scripted, for the next video: it is skipped and the gold stays at 100. The
    // press after it has no scripted outcome left and pays 50.
    videos->outcomes = {AdResult::Skipped};
    ASSERT_EQ(driver.press(m::BtnFreeGold), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::nbGold), 100);
    EXPECT_TRUE(driver.log().contains("The ad was skipped before reaching the end."));
    ASSERT_EQ(driver.press(m::BtnFreeGold), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::nbGold), 150);
    EXPECT_EQ(driver.text(m::TextGoldMagasin), "<b>150</b>");
    driver.advance(0.6);
    EXPECT_FALSE(driver.visible(m::PanelMoreCoins)) << "a paid video closes the panel";

    // This button pays 10, from 150 to 160, and works with the coins panel closed.
    ASSERT_EQ(driver.press(m::BtnVideoDix), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::nbGold), 160);
    EXPECT_EQ(videos->initialisedWith.front().size(), 7u);
}

TEST_F(ShopTest, TheSwipeHintPlaysOnTheFirstVisitOnly) {
    // SetUp marks the hint as already seen; the mark must go before the shop opens for the hint to
    // play.
    settings().deleteKey(keys::animerDoigtMagasin);
    open(0);
    EXPECT_TRUE(driver.visible(m::DoigtSwipe));
    // 13.9 s is just short of the hint's 14 s, and 0.2 s more goes past it. The hint is then
    // marked as seen, so loading the shop again does not replay it.
    driver.advance(13.9);
    EXPECT_TRUE(driver.visible(m::DoigtSwipe)) << "seven strokes of two seconds";
    driver.advance(0.2);
    EXPECT_FALSE(driver.visible(m::DoigtSwipe));
    EXPECT_EQ(settings().getString(keys::animerDoigtMagasin), "ok");
    ASSERT_TRUE(driver.loadScene("Magasin"));
    EXPECT_FALSE(driver.visible(m::DoigtSwipe));
}

} // namespace
} // namespace semailles::app
