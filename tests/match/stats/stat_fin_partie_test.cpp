/*
 * Checks the statistics shown at the end of a match and what is sent out with them: level,
 * efficiency, record, score, best player, leaderboard posts and quest validations. A test stores
 * counters and a match kind, then calls finish, which loads the scene, runs the statistics and
 * lets the scripted http answer come in. It then reads the labels and the recording leaderboards
 * and quests. Where several cases need a clean engine, the test opens a new driver and calls SetUp
 * again by hand.
 */
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "match/kinds/challenges.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/seams/online_match.h"
#include "match/stats/stat_fin_partie.h"
#include "match/stats/stat_names.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"
#include "recording_hooks.h"

#include <gtest/gtest.h>

#include <functional>

namespace semailles::match {
namespace {

namespace keys = progress::keys;
using board::Plan;
using platform::HeadlessDriver;
using Posts = std::vector<std::pair<Classement, long long>>;

// The statistics panel on a match scene reduced to its replay panel; texts show as their keys.
class StatsTest : public ::testing::Test {
  protected:
    // Points into the client owned by the driver. It must be declared before driver, whose
    // initializer calls open() and sets it; declared after, its own nullptr initializer would wipe
    // out that value.
    platform::ScriptedHttpClient* http = nullptr;
    std::unique_ptr<HeadlessDriver> driver = open();
    // This recorder and the quests one belong to the fixture, not to the driver, so their records
    // carry over when a test opens a new driver.
    std::shared_ptr<testing::RecordingLeaderboards> boards =
        std::make_shared<testing::RecordingLeaderboards>();
    std::shared_ptr<testing::RecordingQuests> quests = std::make_shared<testing::RecordingQuests>();

    // The raw pointer is taken before the client is moved into the options, as scripted is empty
    // afterwards. Opening again points http at the new driver's client.
    std::unique_ptr<HeadlessDriver> open() {
        platform::HeadlessOptions options;
        auto scripted = std::make_unique<platform::ScriptedHttpClient>();
        http = scripted.get();
        options.http = std::move(scripted);
        return std::make_unique<HeadlessDriver>(std::move(options));
    }
    // Prepares whichever driver is current. A newly opened one has neither scenes nor hooks, so
    // the tests that replace the driver must call this again before finish.
    void SetUp() override {
        auto& engine = driver->engine();
        // Every scene the panel joins, each a bare replay panel here.
        for (const std::string& nom : scenesAvecStatistiques())
            engine.registry().add(nom, [](platform::Scene& scene) {
                auto& panel = scene.createObject(jeu::PanelRejouer);
                panel.transform.position = {640, 360, 0};
                panel.setActive(false);
            });
        // Runs once the scenes above are registered, and before finish loads one of them.
        ajouterStatistiquesAuJeu(engine);
        auto& hooks = engine.state<MatchHooks>();
        hooks.leaderboards = boards;
        hooks.quests = quests;
        // Built on this very engine, so a new driver needs a new one.
        hooks.statistics = std::make_shared<StatistiquesDuMatch>(engine);
    }
    platform::SettingsStore& settings() { return driver->engine().settings(); }
    MatchConfig& config() { return driver->engine().state<MatchConfig>(); }
    std::string label(const char* name) const { return driver->text(name); }
    // Loads the scene and ends the match: the statistics pass, then the best player's answer.
    void finish() {
        // Loading the scene afresh at each call gives the labels their design text back, so a
        // label left unwritten does not keep the previous match's value. A failed ASSERT here
        // leaves finish only; the calling test goes on.
        ASSERT_TRUE(driver->loadScene(kSceneJeu));
        driver->engine().state<MatchHooks>().statistics->calculerStatistiques();
        driver->frames(2);
        // The replay choice shows, and the panel with it.
        driver->engine().findIncludingInactive(jeu::PanelRejouer)->setActive(true);
    }
};

// One row of the table: setUp stores what makes the kind of match, and the two texts are the exact
// labels expected after it.
struct KindCase {
    const char* kind;
    std::function<void(MatchConfig&, MapMatch&, platform::SettingsStore&)> setUp;
    const char* level;
    const char* efficiency;
};

// The level label must come from the match being played and not from the classic level kept in the
// settings, so many rows store a classic level that differs from the expected one.
TEST_F(StatsTest, TheLevelAndEfficiencyLabelsFollowTheKindOfMatch) {
    // Makes a setUp that stores the classic level and leaves the match kind as it is.
    auto niveau = [](int n) {
        return [n](MatchConfig&, MapMatch&, platform::SettingsStore& s) { s.setInt(keys::niveauIa, n); };
    };
    // Stores classic level 2 for each challenge it builds, a level that none of its rows expects,
    // so a label taken from the settings would be caught. The plan must be a challenge's, since
    // its number is dereferenced unchecked.
    auto defi = [](Plan plan) {
        return [plan](MatchConfig& c, MapMatch&, platform::SettingsStore& s) {
            s.setInt(keys::niveauIa, 2);
            c.match = match::MatchSpec::challengeNumber(*numeroDuChallenge(plan));
            c.planChoisi = plan;
        };
    };
    // Levels 1, 3, 4 and 5 are labelled very easy, easy, normal and hard, and a level never stored
    // reads as 0 with the word for hard. The efficiency is "0%" in most rows; the two bosses and
    // challenges 2 and 3 have a dash instead.
    const std::vector<KindCase> table{
        {"classic, level 1", niveau(1), "game.cpulevel : 1 (game.veryeasy)", "game.efficacite : 0%"},
        {"classic, level 3", niveau(3), "game.cpulevel : 3 (game.easy)", "game.efficacite : 0%"},
        {"classic, level 4", niveau(4), "game.cpulevel : 4 (game.normale)", "game.efficacite : 0%"},
        {"classic, level 5", niveau(5), "game.cpulevel : 5 (game.hard)", "game.efficacite : 0%"},
        {"classic, no level yet", [](auto&, auto&, auto&) {}, "game.cpulevel : 0 (game.hard)",
         "game.efficacite : 0%"},
        {"map zone of difficulty 2",
         [](MatchConfig& c, MapMatch& m, platform::SettingsStore& s) {
             // Three levels compete here: 4 in the settings, 4 in the map's state and 2 in the
             // match itself. The label must show 2, the difficulty carried by the match's own
             // specification.
             s.setInt(keys::niveauIa, 4);
             c.match = match::MatchSpec::mapAttack(5, match::actionOnline::Attaquer, match::typeAttque::Fleche, 2)
                          .withComputer();
             m.niveauDifficulte = 4; // another zone's, opened since
         },
         "game.cpulevel : 2 (game.easy)", "game.efficacite : 0%"},
        {"story, first boss",
         [](MatchConfig& c, MapMatch&, auto&) {
             // A boss has no numbered level: the label goes straight from the colon to the word in
             // brackets.
             c.match = match::MatchSpec::bossOf(Plan::General);
             c.planChoisi = Plan::General;
         },
         "game.cpulevel : (game.normale)", "game.efficacite : - "},
        {"story, third boss",
         [](MatchConfig& c, MapMatch&, auto&) {
             c.match = match::MatchSpec::bossOf(Plan::Marchand);
             c.planChoisi = Plan::Marchand;
         },
         "game.cpulevel : (game.hard)", "game.efficacite : - "},
        // A challenge's computer plays as the challenge says, whatever the classic level.
        {"challenge 1", defi(Plan::Challenge1), "game.cpulevel : 1 (game.veryeasy)", "game.efficacite : 0%"},
        {"challenge 2", defi(Plan::Challenge2), "game.cpulevel : 3 (game.easy)", "game.efficacite : - "},
        {"challenge 4, the give-away", defi(Plan::Challenge4), "game.cpulevel : 1 (game.veryeasy)",
         "game.efficacite : 0%"},
        {"challenge 6", defi(Plan::Challenge6), "game.cpulevel : 5 (game.hard)", "game.efficacite : 0%"},
        {"challenge 3",
         [](MatchConfig& c, MapMatch&, auto&) {
             c.match = match::MatchSpec::challengeNumber(3);
             c.planChoisi = Plan::Challenge3;
         },
         "game.cpulevel : 5 (game.hard)", "game.efficacite : - "},
        {"challenge 5",
         [](MatchConfig& c, MapMatch&, platform::SettingsStore& s) {
             // The lowest classic level is stored, yet the challenge's 5 is expected.
             s.setInt(keys::niveauIa, 1);
             c.match = match::MatchSpec::challengeNumber(5);
             c.planChoisi = Plan::Challenge5;
         },
         "game.cpulevel : 5 (game.hard)", "game.efficacite : 0%"},
        // Master is beyond the levels, whatever level the classic record has reached.
        {"Master",
         [](MatchConfig& c, MapMatch&, platform::SettingsStore& s) {
             s.setInt(keys::niveauIa, 5);
             c.match = match::MatchSpec::master();
         },
         "game.cpulevel : game.maitre", "game.efficacite : 0%"},
    };
    for (const KindCase& row : table) {
        // A new driver for each row, so that no setting, match kind or map state is left over from
        // the row before. SetUp comes before the row's own setUp because both work on the new
        // engine.
        driver = open();
        SetUp();
        row.setUp(config(), driver->engine().state<MapMatch>(), settings());
        finish();
        EXPECT_EQ(label(stat::TextNiveauIaStat), row.level) << row.kind;
        EXPECT_EQ(label(stat::TextEfficaciteStat), row.efficiency) << row.kind;
    }
}

// The profile file and the counters disagree on purpose, 7 wins against 8, to tell the two sources
// apart. The label shows the file's 7/3, while the wins board gets the stored 8 and the board of
// matches played gets 8 + 3 = 11.
TEST_F(StatsTest, TheProfileFileGivesTheRecordShownAndItsDefeatsWhileTheWinsBoardGetsTheStoredCount) {
    auto& engine = driver->engine();
    progress::UtilsSauvegarde files(engine.files(), engine.log(), engine.clock());
    online::Joueur joueur;
    joueur.pseudo = "Awa";
    joueur.victoire = 7;
    joueur.defaite = 3;
    ASSERT_TRUE(files.ecrireJoueur(joueur));
    settings().setInt(keys::nombreVictoire, 8);
    settings().setInt(keys::nombreDefaite, 3);
    finish();
    EXPECT_EQ(label(stat::TextVictoiresStat), "game.victoires/game.defeats : 7/3");
    // The score boards are posted to as well, so the test counts its own pairs instead of
    // comparing the whole list; a count of 1 also rules out a second post.
    EXPECT_EQ(std::count(boards->posts.begin(), boards->posts.end(), std::pair{Classement::Victoires, 8LL}),
              1);
    EXPECT_EQ(std::count(boards->posts.begin(), boards->posts.end(), std::pair{Classement::Defaites, 3LL}),
              1);
    EXPECT_EQ(std::count(boards->posts.begin(), boards->posts.end(), std::pair{Classement::Parties, 11LL}),
              1);
}

// A Master match shows Master's own record, not the classic one nor the profile's.
TEST_F(StatsTest, AMasterMatchShowsMastersOwnRecord) {
    // The four counters all differ, so "2/5" can come from no pair but Master's.
    settings().setInt(keys::nombreVictoire, 8);
    settings().setInt(keys::nombreDefaite, 3);
    settings().setInt(keys::victoiresMaitre, 2);
    settings().setInt(keys::defaitesMaitre, 5);
    config().match = match::MatchSpec::master();
    finish();
    EXPECT_EQ(label(stat::TextVictoiresStat), "game.victoires/game.defeats : 2/5");
}

// With neither a file nor counters the label keeps its dash, and nothing goes to the boards of
// wins, defeats and matches. The two score boards are still posted to, with 0.
TEST_F(StatsTest, WithoutProfileOrCountersTheRecordKeepsItsDesignText) {
    finish();
    EXPECT_EQ(label(stat::TextVictoiresStat), "game.victoires/game.defeats : -");
    EXPECT_EQ(boards->posts, (Posts{{Classement::ScorePartie, 0}, {Classement::ScoreTotal, 0}}));
}

// Tests both sides of the limit: 60 seeds give no post of 61, and 61 seeds give exactly one.
TEST_F(StatsTest, TheSeedsBoardGetsMoreThanSixty) {
    for (int pris : {60, 61}) {
        driver = open();
        // The recorder outlives the driver, so posts of the previous pass would otherwise be
        // counted again.
        boards->posts.clear();
        SetUp();
        settings().setInt(keys::nbPionPionPris, pris);
        finish();
        const bool posted =
            std::count(boards->posts.begin(), boards->posts.end(), std::pair{Classement::Pions, 61LL}) == 1;
        EXPECT_EQ(posted, pris == 61) << pris;
    }
}

// The label reads this match's score, then the best one: 300/420.
TEST_F(StatsTest, TheScoreLabelAndItsQuestHook) {
    settings().setInt(keys::idQuete1, 22);
    settings().setInt(keys::idQuete2, 21);
    settings().setInt(keys::scoreRougePartie, 300);
    settings().setInt(keys::meilleurScoreR, 420);
    settings().setInt(keys::scoreTotalR, 2000);
    settings().setInt(keys::nbPionPionPris, 21);
    finish();
    EXPECT_EQ(label(stat::TextScoreStat), "game.scorefinpartie : 300/420");
    // Quest 22 (slot 1) at a score of 300; quest 21 (slot 2) with more than 20 seeds; quest 24 is in no slot.
    EXPECT_EQ(quests->validations, (std::vector<std::tuple<int, int, int>>{{22, 2, 0}, {23, 1, 0}}));
    // The list is compared whole: 21 seeds are enough for the quest but not above 60, so the seeds
    // board is absent.
    EXPECT_EQ(boards->posts, (Posts{{Classement::ScorePartie, 300}, {Classement::ScoreTotal, 2000}}));
}

// With isRouge false the label takes the blue score, 140, against the shared best of 200. The
// posts are compared in order: the red score and the total first, then the blue score with the
// same total of 900 again.
TEST_F(StatsTest, OnlineTheSecondPlayerIsShownTheBlueScoreAndEfficiency) {
    config().match = match::MatchSpec::onlineRandom();
    driver->engine().state<OnlineState>().isRouge = false;
    settings().setInt(keys::scoreRougePartie, 90);
    settings().setInt(keys::scoreBleuPartieJoueur2, 140);
    settings().setInt(keys::meilleurScoreR, 200);
    settings().setInt(keys::scoreTotalR, 900);
    finish();
    EXPECT_EQ(label(stat::TextScoreStat), "game.scorefinpartie : 140/200");
    EXPECT_EQ(boards->posts, (Posts{{Classement::ScorePartie, 90},
                                    {Classement::ScoreTotal, 900},
                                    {Classement::ScorePartie, 140},
                                    {Classement::ScoreTotal, 900}}));
}

// isRouge is left at its initial value, which must count as red: the label takes 90 although a
// blue score is stored too.
TEST_F(StatsTest, OnlineTheMasterIsShownTheRedScore) {
    config().match = match::MatchSpec::onlineRandom();
    settings().setInt(keys::scoreRougePartie, 90);
    settings().setInt(keys::scoreBleuPartieJoueur2, 140);
    settings().setInt(keys::meilleurScoreR, 200);
    finish();
    EXPECT_EQ(label(stat::TextScoreStat), "game.scorefinpartie : 90/200");
}

// Four matches on one driver, with the http answer queued before each finish. A failure with
// nothing cached gives 0/0; a good answer is shown and stored; the next failure then shows the
// stored 42/7.
TEST_F(StatsTest, TheBestPlayerComesFromTheBackendOrItsCache) {
    http->answerTransportFailure();
    finish();
    EXPECT_EQ(label(stat::TextMeilleurJoueurStat), "game.meilleurjoueur : 0/0");
    // The request carries just the name of the method; at(0) throws if nothing was posted, which
    // fails the test.
    EXPECT_EQ(http->posts().at(0).body, "methode=meilleurjoueurstat");

    http->answerBody(R"([{"victoire":42,"defaite":7}])");
    finish();
    EXPECT_EQ(label(stat::TextMeilleurJoueurStat), "game.meilleurjoueur : 42/7");
    EXPECT_EQ(settings().getInt(keys::meilleurJoueurStatVicoire), 42);
    EXPECT_EQ(settings().getInt(keys::meilleurJoueurStatDefaite), 7);

    http->answerTransportFailure();
    finish();
    EXPECT_EQ(label(stat::TextMeilleurJoueurStat), "game.meilleurjoueur : 42/7");

    // An answer without a record differs from a failed request: the label keeps its dash instead
    // of falling back on the cache, and the cached 42 stays for later.
    http->answerBody("False"); // no record: nothing changes
    finish();
    EXPECT_EQ(label(stat::TextMeilleurJoueurStat), "game.meilleurjoueur : -");
    EXPECT_EQ(settings().getInt(keys::meilleurJoueurStatVicoire), 42);
}

// One button both opens and closes: the pop-up is hidden after finish, the first press opens it
// with its text, and the second hides it again.
TEST_F(StatsTest, TheMoreInfoButtonOpensAndClosesItsPopUp) {
    finish();
    EXPECT_FALSE(driver->visible(stat::PopUpMoreInfoStat));
    ASSERT_EQ(driver->press(stat::BoutonMoreInfoStat), platform::PressResult::Pressed);
    EXPECT_EQ(label(stat::TextMoreInfoStat), "game.textmoreinfostat");
    ASSERT_EQ(driver->press(stat::BoutonMoreInfoStat), platform::PressResult::Pressed);
    EXPECT_FALSE(driver->visible(stat::PopUpMoreInfoStat));
}

} // namespace
} // namespace semailles::match
