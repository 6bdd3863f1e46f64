// The games service's screens and the hub's stats panel, driven as a player would on virtual time,
// with the game wired as it ships over the in-memory games service.
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "frontend/games/games_ids.h"
#include "match/config/match_config.h"
#include "match/kinds/boss.h"
#include "match/seams/match_hooks.h"
#include "match/stats/stat_names.h"
#include "platform/engine/ui/markup.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_games_service.h"
#include "platform/services/device.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;
namespace keys = progress::keys;
using Post = HeadlessGamesService::Post;

// Each test stores the player's values in the settings first and opens screens afterwards, since
// the posts and the achievements come from what is stored when the scenes run.
struct GamesScreens : ::testing::Test {
    HeadlessDriver driver;
    // The expected posts and reports are compared with these ids, so a test passes only if the
    // wired game uses the same ones.
    frontend::GamesIds ids = frontend::configuredGamesIds();
    void SetUp() override {
        wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
        useEnglishTexts(driver.engine());
        settings().setString(keys::IsPersonnageBrief, "ok");
        settings().setInt(keys::astuceFlottanBloque, 0); // no floating tip over the hub
    }
    SettingsStore& settings() { return driver.engine().settings(); }
    // What the label reads, without its bold marks.
    std::string shown(std::string_view name) const { return plainText(driver.text(name)); }
    // Joins rank, name and score with single spaces: the signed-in player's row reads "2 » Joueur
    // 120", and an empty row is just the two spaces.
    std::string row(int n) const {
        const std::string i = std::to_string(n);
        return shown("TextRang" + i) + " " + shown("TextJoueur" + i) + " " + shown("TextScore" + i);
    }
    // The cast is unchecked: it holds because the driver is built without options and so keeps its
    // in-memory games service. Giving the driver another service would make it undefined
    // behaviour.
    HeadlessGamesService& games() { return static_cast<HeadlessGamesService&>(driver.engine().games()); }
    // Gives up after 10 virtual seconds and returns false, so callers must check the result.
    bool until(const std::string& name) {
        return driver.advanceUntil([&] { return driver.engine().activeScene().name() == name; }, 10);
    }
    // A failed ASSERT here leaves only this helper, not the test that called it; the tests then
    // wait for the screen with until(), which stops them.
    void openFromHub(const char* button) {
        ASSERT_TRUE(driver.loadScene("Map"));
        ASSERT_EQ(driver.press("BtnStats"), PressResult::Pressed);
        ASSERT_EQ(driver.press(button), PressResult::Pressed);
    }
};

TEST_F(GamesScreens, TheLeaderboardsButtonSignsInPostsTheStoredScoresThenOpensTheBoards) {
    settings().setInt(keys::scoreRougePartie, 120);
    settings().setInt(keys::scoreTotalR, 940);
    settings().setInt(keys::nombreVictoire, 8);
    settings().setInt(keys::nombreDefaite, 3);
    settings().setInt(keys::nbPionPionPris, 60); // the seeds board wants more than 60
    // The board's content is set by hand, with the player's own entry given apart from the rows:
    // the rows fill the table, the entry fills the rank line.
    games().setBoard(ids.idClassementScorePartie,
                     {{{"Kofi", 300, 1}, {"Joueur", 120, 2}}, GamesService::Score{"Joueur", 120, 2}});
    openFromHub("BtnClassements");
    ASSERT_TRUE(until("Classements"));
    EXPECT_TRUE(games().signedIn());
    // Five values are stored but four posts are expected, because 60 seeds is at the limit and not
    // above it. The comparison also fixes the order of the posts.
    EXPECT_EQ(games().posts(), (std::vector<Post>{{ids.idClassementScorePartie, 120},
                                                  {ids.idClassementScoreTotal, 940},
                                                  {ids.idClassementVictoires, 8},
                                                  {ids.idClassementDefaites, 3}}));
    driver.frames(2);
    EXPECT_EQ(shown("TextNomClassement"), "Match score");
    EXPECT_EQ(row(1), "1 Kofi 300");
    EXPECT_EQ(row(2), "2 » Joueur 120");
    EXPECT_EQ(row(3), "  ");
    EXPECT_EQ(shown("TextMonRang"), "Joueur — your rank : 2 (120)");

    // The next board, and round from the first to the last.
    driver.press("BtnClassementSuivant");
    driver.frames(2);
    EXPECT_EQ(shown("TextNomClassement"), "Total score");
    // The 940 was posted, yet this board is empty: the in-memory service records posts apart from
    // the boards it serves, and only the first board was set.
    EXPECT_EQ(shown("TextClassementVide"), "No scores on this board yet.");
    EXPECT_EQ(shown("TextMonRang"), "Joueur — not on this board yet");
    driver.press("BtnClassementPrecedent");
    // From the second board, one press returns to the first and this one wraps round to the last.
    driver.press("BtnClassementPrecedent");
    driver.frames(2);
    EXPECT_EQ(shown("TextNomClassement"), "Master beaten");
    driver.back();
    EXPECT_TRUE(until("Map"));
}

TEST_F(GamesScreens, TheSeedsBoardGetsMoreThanSixtyAndNothingIsPostedThatWasNeverStored) {
    // 61 is the first value over the limit. No other score is stored, so a single post also shows
    // that a missing score is not sent as 0.
    settings().setInt(keys::nbPionPionPris, 61);
    openFromHub("BtnClassements");
    ASSERT_TRUE(until("Classements"));
    EXPECT_EQ(games().posts(), (std::vector<Post>{{ids.idClassementPions, 61}}));
}

TEST_F(GamesScreens, AFailedSignInStillOpensTheScreens) {
    // With no name to give, the in-memory service fails the sign-in.
    games().nameOnSignIn.clear();
    openFromHub("BtnClassements");
    ASSERT_TRUE(until("Classements"));
    driver.frames(2);
    EXPECT_EQ(shown("TextMonRang"), "Not signed in: your scores wait on this device until you sign in.");
}

TEST_F(GamesScreens, TheAchievementsScreenShowsWhichAreEarned) {
    settings().setInt(keys::isFinModeHistoire, 1);
    ASSERT_TRUE(driver.loadScene("Map")); // the hub's start earns the end of the story
    driver.frames(2);
    EXPECT_EQ(settings().getString(keys::BestOfTheBest), "true");
    // Pressed in the hub already loaded, as openFromHub would load it again and run its start
    // twice.
    ASSERT_EQ(driver.press("BtnStats"), PressResult::Pressed);
    ASSERT_EQ(driver.press("BtnReussites"), PressResult::Pressed);
    ASSERT_TRUE(until("Reussites"));
    driver.frames(2);
    // The exact count shows that loading the hub earned nothing besides the end of the story.
    EXPECT_EQ(shown("TextCompteReussites"), "1 / 15");
    EXPECT_EQ(shown("TextTitreReussite10"), "Best of the best");
    EXPECT_EQ(shown("TextEtatReussite10"), "Earned");
    EXPECT_EQ(shown("TextEtatReussite1"), "To earn");
    driver.press("BtnRetour");
    EXPECT_TRUE(until("Map"));
}

TEST_F(GamesScreens, EveryMatchSceneHasTheStatisticsPanel) {
    auto& config = driver.engine().state<match::MatchConfig>();
    config.match = match::MatchSpec::bossOf(board::Plan::General);
    config.planChoisi = board::Plan::General;
    for (const match::Boss* boss : {&match::bossGeneral(), &match::bossBigBoss()}) {
        ASSERT_TRUE(driver.loadScene(std::string(boss->scene))) << boss->scene;
        // The panel is searched for even while inactive, and the check guards the dereference
        // below.
        ASSERT_NE(driver.engine().findIncludingInactive(match::stat::PanelStatFinPartie), nullptr)
            << boss->scene;
        driver.engine().state<match::MatchHooks>().statistics->calculerStatistiques();
        driver.engine().findIncludingInactive(match::stat::PanelStatFinPartie)->parent()->setActive(true);
        EXPECT_EQ(shown(match::stat::TextNiveauIaStat), "Computer level : (Normal)") << boss->scene;
        // No match has been played, so a dash stands where the figure would be; the trailing space
        // belongs to the text.
        EXPECT_EQ(shown(match::stat::TextEfficaciteStat), "Efficiency : - ") << boss->scene;
    }
}

TEST_F(GamesScreens, TheFifthVisitOfTheTipsEarnsTheirAchievementOnce) {
    // Loading the scene again counts as a new visit. The reports add up over the loop: none for
    // visits 1 to 4, one at the fifth, and still one at the sixth, which shows it is not reported
    // twice.
    for (int visit = 1; visit <= 6; ++visit) {
        ASSERT_TRUE(driver.loadScene("Astuces"));
        driver.frames(2);
        const std::size_t expected = visit >= 5 ? 1 : 0;
        EXPECT_EQ(games().reports().size(), expected) << "visit " << visit;
    }
    EXPECT_EQ(games().reports()[0].first, ids.idSuccesAstuces);
    EXPECT_EQ(settings().getString(keys::trackerTips), "true");
}

} // namespace
} // namespace semailles::app
