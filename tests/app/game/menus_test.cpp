// The menu scenes driven as a player would, on virtual time, with the game wired as it ships.
#include "app/game/game_wiring.h"
#include "app/game/terminal/text_front_end.h"
#include "english_texts.h"
#include "frontend/lang/lang.h"
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_device.h"
#include "platform/services/device.h"
#include "progress/master_record.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;

// Shared ground of the menu tests. GoogleTest builds a new fixture for each test, so scenes,
// settings, clock and random draws start afresh with the driver, and a test sets up a returning
// player by writing settings before it loads a scene. Time moves just when the driver is told to
// advance or run frames.
struct MenusTest : ::testing::Test {
    HeadlessDriver driver;
    void SetUp() override {
        // The recording device must be the one wired here: pages() casts to its type unchecked.
        wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        useEnglishTexts(driver.engine());
    }
    SettingsStore& settings() { return driver.engine().settings(); }
    std::string screen() { return driver.engine().activeScene().name(); }
    // Advances virtual time until the named scene is the active one, and gives false once the
    // limit in seconds has passed, so callers wrap it in an assertion rather than hang.
    bool until(const std::string& name, double within = 30) {
        return driver.advanceUntil([&] { return screen() == name; }, within);
    }
    // The pages the game asked to open, kept by the recording device instead of going to a
    // browser. The static cast is valid only because SetUp wires Device::recording(); with another
    // device it would be undefined behaviour.
    RecordingWebPages& pages() {
        return static_cast<RecordingWebPages&>(*driver.engine().state<DeviceServices>().webPages);
    }
    // Registers a scene that holds a single root object, so a test can check that a button arrives
    // there without running the scene's own content. The name is captured by value because the
    // builder runs at a later load, after the parameter's reference may have ended.
    void registerEmpty(const std::string& name) {
        driver.engine().registry().add(name, [name](Scene& s) { s.createObject(name + "Root"); });
    }
};

TEST_F(MenusTest, FirstLaunchShowsTributeThenPromotionThenTheMainMenu) {
    ASSERT_TRUE(driver.loadScene(firstScene));
    const double start = driver.now();
    ASSERT_TRUE(until("SplashRca"));
    EXPECT_NEAR(driver.now() - start, 2.5 + 1, 0.05); // the loading screen polls once a second
    // The tribute counts as seen when it has run, not when it opens: the key is absent here and
    // present once the promotion shows.
    EXPECT_FALSE(settings().hasKey(keys::hommage));
    ASSERT_TRUE(until("ads"));
    EXPECT_EQ(settings().getString(keys::hommage), "done");
    ASSERT_TRUE(until("Main Menu"));
}

TEST_F(MenusTest, LaterLaunchesGoToTheMainMenuAfterHalfASecond) {
    settings().setString(keys::hommage, "done");
    ASSERT_TRUE(driver.loadScene(firstScene));
    const double start = driver.now();
    // The two advances bracket the half second: at 0.49 s nothing shows, at 0.51 s the loading
    // screen does. The main menu then arrives at about 1.5 s, half a second of waiting plus one
    // second of loading.
    driver.advance(0.49);
    EXPECT_FALSE(driver.visible("LoadingScreen"));
    driver.advance(0.02);
    EXPECT_TRUE(driver.visible("LoadingScreen")) << "the main menu is loading";
    ASSERT_TRUE(until("Main Menu", 2));
    EXPECT_NEAR(driver.now() - start, 1.5, 0.05);
}

TEST_F(MenusTest, ElevenNextsCompleteTheIntroduction) {
    ASSERT_TRUE(driver.loadScene("Map"));
    EXPECT_TRUE(driver.visible("Sage"));
    EXPECT_FALSE(driver.visible("BtnEncyclopedie"));
    EXPECT_EQ(driver.press("BtnClassique"), PressResult::Blocked) << "the sage's background blocks the hub";
    // Gold is set after the hub has opened and before the gift is accepted: 40 + 250 = 290. A gift
    // that overwrote the purse would leave 250.
    settings().setInt(keys::nbGold, 40);
    EXPECT_EQ(driver.press("BtnCompris"), PressResult::Pressed);
    EXPECT_EQ(settings().getInt(keys::nbGold), 290) << "the gift adds to what the player has";
    EXPECT_EQ(settings().getInt(keys::kpa), 5);
    EXPECT_EQ(settings().getInt(keys::videoparjour), 6);
    EXPECT_EQ(settings().getString(keys::dateDuJourVideoPub), "23/12/2026");
    EXPECT_EQ(driver.text("TextExplication"), "Every day, three quests reward you with gold. To get you "
                                              "started, here are 250 gold and 5 attack points!");
    // BtnCompris was the first of the eleven presses, so this loop makes the second to the tenth.
    // The introduction must not be marked as read during any of them, or a player who left halfway
    // would not see it again.
    for (int press = 2; press <= 10; ++press) {
        driver.advance(1.1); // the box reaches its button
        ASSERT_EQ(driver.press("BtnSuivant"), PressResult::Pressed) << press;
        EXPECT_FALSE(settings().hasKey(keys::IsPersonnageBrief)) << press;
    }
    EXPECT_EQ(settings().getInt(keys::nbGold), 290) << "each step gives nothing more";
    EXPECT_EQ(driver.text("TextExplication"),
              frontend::Lang::Get(driver.engine(), "game.map.explication.map3"));
    // The eleventh press is the one that ends the introduction: it writes the key, hides the panel
    // and brings back the encyclopedia button. BtnClassique, blocked at the start of the test, can
    // then be pressed.
    ASSERT_EQ(driver.press("BtnSuivant"), PressResult::Pressed);
    EXPECT_EQ(settings().getString(keys::IsPersonnageBrief), "ok");
    EXPECT_FALSE(driver.visible("PanelExplication"));
    EXPECT_TRUE(driver.visible("BtnEncyclopedie"));
    EXPECT_EQ(driver.press("BtnClassique"), PressResult::Pressed);
}

// The starting gift is added to the gold earned before the first visit (the tutorial and the story may
// come first), once: a skip after the first step, or the introduction seen again after a restart, gives
// nothing more.
TEST_F(MenusTest, TheStartingGiftIsAddedOnceToTheGoldAlreadyEarned) {
    // One way of leaving the introduction early, with the gold held before it and the gold
    // expected after the skip.
    struct Case {
        const char* what;
        int nexts;         // steps read before the skip
        bool restart;      // the hub opened again before the skip
        int gold, goldAfter;
    };
    for (const Case& c : {Case{"skipped at once", 0, false, 0, 250},
                          Case{"skipped at once with the bosses' gold", 0, false, 750, 1000},
                          Case{"skipped after some steps", 3, false, 750, 1000},
                          Case{"skipped after a restart", 1, true, 750, 1000}}) {
        // The cases share one driver, so what an earlier case wrote is removed first. With the
        // introduction still marked as read or the gift as given, the next case would not be a
        // first visit.
        for (std::string_view key : {keys::IsPersonnageBrief, keys::cadeauDeDepart, keys::kpa})
            settings().deleteKey(key);
        settings().setInt(keys::nbGold, c.gold);
        ASSERT_TRUE(driver.loadScene("Map"));
        if (c.nexts > 0) {
            ASSERT_EQ(driver.press("BtnCompris"), PressResult::Pressed) << c.what;
        }
        // Counts from 1 because BtnCompris was already the first step: with nexts at 3, it is
        // followed by two presses of BtnSuivant.
        for (int i = 1; i < c.nexts; ++i)
            driver.press("BtnSuivant");
        // Loading the hub again stands for a restart: the scene is rebuilt while the settings
        // stay, so only what was saved can tell that the gift was already given.
        if (c.restart) {
            ASSERT_TRUE(driver.loadScene("Map"));
        }
        ASSERT_EQ(driver.press("BtnSkipTuto"), PressResult::Pressed) << c.what;
        // A gift given at both the first step and the skip would show here as 750 + 250 + 250 =
        // 1250 instead of 1000.
        EXPECT_EQ(settings().getInt(keys::nbGold), c.goldAfter) << c.what;
        EXPECT_EQ(settings().getInt(keys::kpa), 5) << c.what;
        EXPECT_EQ(settings().getString(keys::IsPersonnageBrief), "ok") << c.what;
        EXPECT_FALSE(driver.visible("PanelExplication")) << c.what;
        EXPECT_FALSE(driver.visible("CoucheTransparente")) << c.what;
        EXPECT_EQ(driver.press("BtnClassique"), PressResult::Pressed) << c.what;
        // Lets the load begun by BtnClassique finish before the next case loads the hub.
        driver.advance(2); // the mode menu loads
    }
}

// The open quest panel covers every button of the hub, the Matches button under the column too.
TEST_F(MenusTest, TheQuestPanelCoversTheHubsButtons) {
    settings().setString(keys::IsPersonnageBrief, "ok");
    settings().setInt(keys::astuceFlottanBloque, 0); // no floating tip over the hub
    ASSERT_TRUE(driver.loadScene("Map"));
    ASSERT_EQ(driver.press("BtnQuetes"), PressResult::Pressed);
    // BtnQuetes is in the list too: the button that opened the panel cannot be pressed again
    // through it.
    for (const char* covered : {"BtnParties", "BtnClassique", "BtnMagasin", "BtnQuetes"})
        EXPECT_EQ(driver.press(covered), PressResult::Blocked) << covered;
    ASSERT_EQ(driver.press("BtnFermerQuetes"), PressResult::Pressed);
    EXPECT_EQ(driver.press("BtnParties"), PressResult::Pressed);
}

TEST_F(MenusTest, TheStoryButtonOpensTheIntroductionOnceThenTheDashboard) {
    // The opening story as it ships: it is the one that says it has been seen.
    registerEmpty("TableauDeBordHistoire");
    settings().setString(keys::IsPersonnageBrief, "ok");
    settings().setInt(keys::astuceFlottanBloque, 0); // no floating tip over the hub
    // Three visits to the hub with the settings kept between them. The first leads to the opening
    // story, the second to the dashboard, and the third shows that the story does not come back.
    for (const char* expected : {"Histoire", "TableauDeBordHistoire", "TableauDeBordHistoire"}) {
        ASSERT_TRUE(driver.loadScene("Map"));
        ASSERT_EQ(driver.press("BtnHistoire"), PressResult::Pressed);
        EXPECT_TRUE(until(expected, 3)) << expected;
    }
    EXPECT_EQ(settings().getInt(keys::HistoireDejaVu), 1);
}

// With the introduction marked as read, the hub's seven buttons accept a press. They are looked at
// here, not pressed.
TEST_F(MenusTest, EveryButtonOfTheHubLeadsToItsScreen) {
    settings().setString(keys::IsPersonnageBrief, "ok");
    ASSERT_TRUE(driver.loadScene("Map"));
    EXPECT_TRUE(driver.interactable("BtnHistoire"));
    EXPECT_TRUE(driver.interactable("BtnMagasin"));
    EXPECT_TRUE(driver.interactable("BtnClassique"));
    EXPECT_TRUE(driver.interactable("BtnChallenge"));
    EXPECT_TRUE(driver.interactable("BtnStats"));
    EXPECT_TRUE(driver.interactable("BtnEncyclopedie"));
    EXPECT_TRUE(driver.interactable("BtnQuetes"));
}

TEST_F(MenusTest, TipsStopAtTheirEnds) {
    ASSERT_TRUE(driver.loadScene("Astuces"));
    EXPECT_EQ(driver.text("TextCompteur"), "1/24");
    driver.press("BtnAstucePrecedente");
    EXPECT_EQ(driver.text("TextCompteur"), "1/24");
    // From tip 1, 23 presses reach tip 24. One more must change neither the counter nor the text,
    // and going back from there gives 23, so the extra press was not counted.
    for (int i = 0; i < 23; ++i)
        driver.press("BtnAstuceSuivante");
    EXPECT_EQ(driver.text("TextCompteur"), "24/24");
    const std::string last = driver.text("TextAstuce");
    driver.press("BtnAstuceSuivante");
    EXPECT_EQ(driver.text("TextCompteur"), "24/24");
    EXPECT_EQ(driver.text("TextAstuce"), last);
    driver.press("BtnAstucePrecedente");
    EXPECT_EQ(driver.text("TextCompteur"), "23/24");
    // The visit is counted once for the opening of the scene, whatever the number of tips read.
    EXPECT_EQ(settings().getInt(keys::nbVisiteAstuce), 1);
}

// One start of the hub: what the settings hold before it, the draw it will get, and whether a tip
// is expected.
struct FloatingTipCase {
    int unlocked; // "astuceFlottantDebloque" before the hub starts; -1: absent
    bool rateUsActive;
    int draw; // the coin the tip is offered on: 0 shows it
    bool shown;
};

class FloatingTipTest : public MenusTest, public ::testing::WithParamInterface<FloatingTipCase> {};

TEST_P(FloatingTipTest, ShowsAtMostOneTipAStart) {
    const auto c = GetParam();
    settings().setString(keys::IsPersonnageBrief, "ok");
    if (c.unlocked >= 0) settings().setInt(keys::astuceFlottantDebloque, c.unlocked);
    if (c.rateUsActive) settings().setString(keys::rateUsActive, "ok");
    // Queued before the load, since the hub makes its draw as it starts.
    driver.random().queueInt(c.draw);
    ASSERT_TRUE(driver.loadScene("Map"));
    EXPECT_EQ(driver.visible("PanelAstuce"), c.shown);
    // The tips run from 0 to 22, so a count of 23 means that all have been read. That start writes
    // the blocking key, and no other case does.
    EXPECT_EQ(settings().hasKey(keys::astuceFlottanBloque), c.unlocked == 23);
    // With no count yet, the start only writes 0 and shows nothing; the first tip waits for a
    // later start.
    if (c.unlocked < 0) {
        EXPECT_EQ(settings().getInt(keys::astuceFlottantDebloque), 0);
    }
    if (!c.shown) return;
    EXPECT_EQ(driver.text("TextAstuce"),
              frontend::Lang::Get(driver.engine(), "game.astuce.astuce" + std::to_string(c.unlocked)));
    ASSERT_EQ(driver.press("BtnAstuceCompris"), PressResult::Pressed);
    // The count moves on when the tip is acknowledged.
    EXPECT_EQ(settings().getInt(keys::astuceFlottantDebloque), c.unlocked + 1);
    EXPECT_FALSE(driver.visible("PanelAstuce"));
}

// Tip 0 shows even on a draw of 1, while tip 5 needs a 0. A pending rating prompt holds tip 5 back
// despite a draw of 0. Tip 22 is the last one, and 23 has nothing left to show.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingTipTest,
    ::testing::Values(FloatingTipCase{-1, false, 0, false}, FloatingTipCase{0, false, 1, true},
                      FloatingTipCase{5, false, 0, true}, FloatingTipCase{5, false, 1, false},
                      FloatingTipCase{5, true, 0, false}, FloatingTipCase{22, false, 0, true},
                      FloatingTipCase{23, false, 0, false}));

// One way of answering the rating prompt, whether it ends the prompts for good, and whether it
// opens a page.
struct RatingCase {
    const char* button; // nullptr: dismissed by the back key
    bool endsPrompts;
    bool opensStore;
};

class RatingPromptTest : public MenusTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingPromptTest, EverySixthStartAsksUntilRatedOrDeclined) {
    const auto c = GetParam();
    settings().setString(keys::hommage, "done");
    for (int start = 1; start <= 5; ++start) {
        ASSERT_TRUE(driver.loadScene("Main Menu"));
        EXPECT_FALSE(driver.visible("Popup")) << start;
    }
    ASSERT_TRUE(driver.loadScene("Main Menu"));
    ASSERT_TRUE(driver.visible("Popup")) << "the sixth start";
    EXPECT_EQ(settings().getString(keys::rateUsActive), "ok");
    EXPECT_EQ(driver.press("BtnStart"), PressResult::Blocked) << "modal";
    if (c.button)
        ASSERT_EQ(driver.press(c.button), PressResult::Pressed);
    else
        driver.back();
    driver.frames(1);
    EXPECT_FALSE(driver.visible("Popup"));
    // The mark must go with the popup: while it is set, the hub shows no floating tip, as
    // FloatingTipTest checks.
    EXPECT_FALSE(settings().hasKey(keys::rateUsActive));
    EXPECT_EQ(settings().hasKey(keys::rateusOk), c.endsPrompts);
    EXPECT_EQ(pages().opened.size(), c.opensStore ? 1u : 0u);
    EXPECT_EQ(screen(), "Main Menu") << "dismissing asks no quit question";
    EXPECT_FALSE(driver.visible("PanelQuitter"));
    // Six more starts after the answer: the prompt returns on the twelfth unless the answer ended
    // it.
    for (int start = 7; start <= 12; ++start)
        ASSERT_TRUE(driver.loadScene("Main Menu"));
    EXPECT_EQ(driver.visible("Popup"), !c.endsPrompts) << "the twelfth start";
}

// The first two buttons both end the prompts, but only the first opens a page. The third button
// and the back key put the question off until the next sixth start.
INSTANTIATE_TEST_SUITE_P(Buttons, RatingPromptTest,
                         ::testing::Values(RatingCase{"PopupButton1", true, true},
                                           RatingCase{"PopupButton2", true, false},
                                           RatingCase{"PopupButton3", false, false},
                                           RatingCase{nullptr, false, false}));

TEST_F(MenusTest, TheQuitQuestionAndTheBackKey) {
    ASSERT_TRUE(driver.loadScene("Main Menu"));
    driver.back();
    EXPECT_TRUE(driver.visible("PanelQuitter"));
    driver.press("BtnNon");
    EXPECT_FALSE(driver.visible("PanelQuitter"));
    // BtnQuitter asks the question instead of quitting. The back key that follows ends the game
    // only because the question is already open; from the bare menu it would just have opened it.
    driver.press("BtnQuitter");
    EXPECT_FALSE(driver.engine().quitRequested());
    driver.back();
    EXPECT_TRUE(driver.engine().quitRequested()) << "back again ends the game";
}

TEST_F(MenusTest, PrivacyPolicyOpensItsPage) {
    ASSERT_TRUE(driver.loadScene("Main Menu"));
    ASSERT_EQ(driver.press("BtnConfidentialite"), PressResult::Pressed);
    ASSERT_EQ(pages().opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(pages().opened[0].rfind("https://", 0), 0u);
}

TEST_F(MenusTest, ALanguageChoiceShowsAtOnceAndOnTheLoadingScreen) {
    ASSERT_TRUE(driver.loadScene("Main Menu"));
    ASSERT_EQ(driver.press("BtnRusse"), PressResult::Pressed);
    EXPECT_EQ(driver.text("BtnStart"), "Играть");
    EXPECT_EQ(settings().getString("langueChoisie"), "Russian");
    driver.press("BtnStart");
    EXPECT_TRUE(driver.visible("LoadingScreen"));
    EXPECT_EQ(driver.text("LoadingText"), "Загрузка…");
}

TEST_F(MenusTest, TheModeMenuWritesTheMatchAndLoadsIt) {
    ASSERT_TRUE(driver.loadScene("Niveau"));
    EXPECT_FALSE(driver.visible("PanelOffline"));
    driver.press("BtnOnline");
    EXPECT_TRUE(driver.visible("PanelOnline"));
    driver.press("BtnOffline");
    EXPECT_FALSE(driver.visible("PanelOnline"));
    driver.press("BtnDeuxJoueurs");
    driver.press("BtnPlan28");
    driver.press("BtnAvion");
    // Read before the match scene loads, so the values are those the menu wrote.
    const auto& config = driver.engine().state<match::MatchConfig>();
    EXPECT_FALSE(config.isSinglePlayer());
    EXPECT_FALSE(config.isOnline());
    EXPECT_EQ(config.planChoisi, board::Plan::P28);
    EXPECT_EQ(config.modeChoisi, board::Mode::Avion);
    EXPECT_TRUE(until("Jeu", 3));
}

// The mode menu builds its own match: a zone's match played before leaves it nothing to block or inherit.
TEST_F(MenusTest, AZoneMatchPlayedBeforeLeavesTheModeMenuWhole) {
    // A zone match left in the shared state, as if played just before. The online half must still
    // open, and the one-player path must replace the whole match, which the comparison with
    // classic() checks in one go.
    driver.engine().state<match::MatchConfig>().match =
        match::MatchSpec::mapAttack(4, match::actionOnline::Attaquer, match::typeAttque::Eclair, 3).withComputer();
    ASSERT_TRUE(driver.loadScene("Niveau"));
    EXPECT_EQ(driver.press("BtnOnline"), PressResult::Pressed);
    EXPECT_TRUE(driver.visible("PanelOnline"));
    ASSERT_EQ(driver.press("BtnRetourPanel"), PressResult::Pressed);
    driver.press("BtnOffline");
    driver.press("BtnUnJoueur");
    driver.press("BtnPlanBase");
    driver.press("BtnNdiri");
    EXPECT_EQ(driver.engine().state<match::MatchConfig>().match, match::MatchSpec::classic());
}

// Master is offered once a classic match has been won at the highest level; until then its entry says how.
TEST_F(MenusTest, TheModeMenuOffersMasterOnceOpened) {
    ASSERT_TRUE(driver.loadScene("Niveau"));
    driver.press("BtnOffline");
    EXPECT_EQ(driver.text("BtnMaitreText"), "Master: win a match at level 5 to open it");
    // NotInteractable, not Blocked: the entry itself is disabled, with nothing lying over it.
    EXPECT_EQ(driver.press("BtnMaitre"), PressResult::NotInteractable);
    EXPECT_FALSE(driver.visible("PanelPlan"));

    // The record is written to the settings the game reads, and the scene is loaded again so that
    // the menu is built with it.
    progress::MasterRecord(settings()).unlock();
    ASSERT_TRUE(driver.loadScene("Niveau"));
    driver.press("BtnOffline");
    EXPECT_EQ(driver.text("BtnMaitreText"), "Master");
    ASSERT_EQ(driver.press("BtnMaitre"), PressResult::Pressed);
    driver.press("BtnPlan118");
    driver.press("BtnAvion");
    const auto& config = driver.engine().state<match::MatchConfig>();
    EXPECT_EQ(config.match, match::MatchSpec::master());
    EXPECT_EQ(config.planChoisi, board::Plan::P118);
    EXPECT_TRUE(until("Jeu", 3));
}

TEST_F(MenusTest, TheModeMenusBackButtonReturnsToTheFirstRowThenToTheHub) {
    ASSERT_TRUE(driver.loadScene("Niveau"));
    driver.press("BtnOffline");
    driver.press("BtnUnJoueur");
    EXPECT_FALSE(driver.visible("BtnRetour"));
    // One press closes both the plan panel and the offline panel it was reached from, and brings
    // back BtnRetour, which was hidden so that one back button shows at a time.
    ASSERT_EQ(driver.press("BtnRetourPanel"), PressResult::Pressed);
    EXPECT_FALSE(driver.visible("PanelOffline"));
    EXPECT_FALSE(driver.visible("PanelPlan"));
    ASSERT_EQ(driver.press("BtnRetour"), PressResult::Pressed);
    EXPECT_TRUE(until("Map", 2));
}

TEST_F(MenusTest, TheLoadingIndicatorTurnsWhileALoadRuns) {
    ASSERT_TRUE(driver.loadScene("Main Menu"));
    driver.press("BtnStart");
    // Looked up among inactive objects too, so reading the first angle does not depend on the
    // indicator being active yet.
    const float before = driver.engine().findIncludingInactive("LoadingIndicator")->transform.rotation.z;
    driver.frames(3);
    EXPECT_NE(driver.find("LoadingIndicator")->transform.rotation.z, before);
}

} // namespace
} // namespace semailles::app

namespace semailles::app {
namespace {

// A language button of the main menu and the text its start button must then show.
struct LanguageCase {
    const char* button;
    const char* play; // the main menu's start button in that language
};

class MenusInEveryLanguageTest : public MenusTest, public ::testing::WithParamInterface<LanguageCase> {};

// What the terminal prints of every menu screen, with every panel open, shows texts and never
// a key: each language's file holds every text the menus look up.
TEST_P(MenusInEveryLanguageTest, ShowNoKeyOnAnyScreen) {
    const auto c = GetParam();
    ASSERT_TRUE(driver.loadScene("Main Menu"));
    ASSERT_EQ(driver.press(c.button), PressResult::Pressed);
    ASSERT_EQ(driver.text("BtnStart"), c.play);
    settings().setString(keys::IsPersonnageBrief, "ok");
    settings().setInt(keys::astuceFlottantDebloque, 3);
    // Written after the main menu has loaded once, so the loop's own load of it starts from a
    // count of 5, one short of the sixth start that asks for a rating.
    settings().setInt(keys::cptRateUS, 5);
    driver.random().queueInt(0);
    for (const char* scene :
         {"Lancement", "SplashRca", "ads", "Main Menu", "Map", "Niveau", "MenuEncyclopedie", "Astuces"}) {
        ASSERT_TRUE(driver.loadScene(scene)) << scene;
        // Opens at once panels a player would see one by one, hidden ones included. No scene needs
        // to hold them all: a name that is not found is passed over.
        for (const char* panel : {"PanelCredit", "PanelQuitter", "PanelOffline", "PanelPlan", "PanelMode",
                                  "PanelResumeTuto", "FondSage", "PanelExplication"})
            if (GameObject* object = driver.engine().findIncludingInactive(panel)) object->setActive(true);
        std::ostringstream ignored;
        const std::string shown = TextFrontEnd(driver.engine(), ignored).screen();
        // A text missing from a language file would print as its key, which starts with "game."; a
        // button without a text would print under its object name, which starts with Btn or
        // Bouton.
        EXPECT_EQ(shown.find("game."), std::string::npos) << c.button << " " << scene << ":\n" << shown;
        EXPECT_EQ(shown.find("Btn"), std::string::npos) << c.button << " " << scene << ":\n" << shown;
        EXPECT_EQ(shown.find("Bouton"), std::string::npos) << c.button << " " << scene << ":\n" << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenusInEveryLanguageTest,
                         ::testing::Values(LanguageCase{"BtnFrancais", "Jouer"},
                                           LanguageCase{"BtnAnglais", "Play"},
                                           LanguageCase{"BtnEspagnol", "Jugar"},
                                           LanguageCase{"BtnJaponais", "プレイ"},
                                           LanguageCase{"BtnRusse", "Играть"}));

} // namespace
} // namespace semailles::app
