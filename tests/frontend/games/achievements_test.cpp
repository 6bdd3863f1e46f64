/*
 * Checks how game events turn into reports to a games service that answers later, when poll() is
 * called. A flagged achievement is reported at once, but its flag is stored only with the answer,
 * and that flag silences later calls. Win counts have no flag and are reported whenever an exact
 * number comes up. This is why the tests poll between a call and a look at the settings, but can
 * read the recorded reports straight away. Scores go through a separate class that picks a board
 * id for each role.
 */
#include "frontend/games/achievements.h"
#include "frontend/games/leaderboards.h"
#include "platform/headless/headless_games_service.h"
#include "platform/settings/memory_settings_store.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;
using Reports = std::vector<std::pair<std::string, double>>;

// The order of the fields matters: achievements is built from the three above it, and members are
// initialised in the order of their declaration.
class AchievementsTest : public ::testing::Test {
  protected:
    platform::HeadlessGamesService games;
    platform::MemorySettingsStore settings;
    GamesIds ids = configuredGamesIds();
    Achievements achievements{games, settings, ids};
};

// One row of the table: the method to call, the report id it must send and the settings key it
// must leave behind. The id is a pointer to member, read with ids.*row.id, so a row names a field
// and not a copy of its text.
struct Flagged {
    const char* operation;
    std::function<void(Achievements&)> call;
    std::string GamesIds::*id;
    std::string_view flag;
};

TEST_F(AchievementsTest, EachFlaggedAchievementIsReportedOnceEvenWhenTheServiceRefusedIt) {
    const std::vector<Flagged> table{
        {"deblocageTutoriel", &Achievements::deblocageTutoriel, &GamesIds::idSuccesTutoriel,
         keys::deblocageTuto},
        {"victoireFaceAuGeneral", &Achievements::victoireFaceAuGeneral, &GamesIds::idSuccesGeneral,
         keys::fabuleuxStratege},
        {"victoireFaceAloukouza", &Achievements::victoireFaceAloukouza, &GamesIds::idSuccesLoukouza,
         keys::Badass},
        {"victoireFaceAMakoko", &Achievements::victoireFaceAMakoko, &GamesIds::idSuccesMakoko,
         keys::TheTimeKeeper},
        {"victoireFaceAVeyzo", &Achievements::victoireFaceAVeyzo, &GamesIds::idSuccesVeyzo,
         keys::AheroIsBorn},
        {"letsconquerTheWorld", &Achievements::letsconquerTheWorld, &GamesIds::idSuccesConquete,
         keys::letsconquerTheWorld},
        {"premiereDefenseZone", &Achievements::premiereDefenseZone, &GamesIds::idSuccesPremiereDefense,
         keys::firstDefenseZone},
        {"trackerTips", &Achievements::trackerTips, &GamesIds::idSuccesAstuces, keys::trackerTips},
        {"premierePartieAvecAmi", &Achievements::premierePartieAvecAmi, &GamesIds::idSuccesPartieAmi,
         keys::firstGameAvecAmi},
        {"premierePartieEnLigne", &Achievements::premierePartieEnLigne, &GamesIds::idSuccesPartieEnLigne,
         keys::firstGameEnLigne},
    };
    games.refuseReports = true; // no network: the flag is stored all the same
    // The rows share one service whose reports pile up, so each row counts from the size it found.
    for (const Flagged& row : table) {
        const std::size_t before = games.reports().size();
        row.call(achievements);
        // A flag stored this early would mark the achievement as done before the service had
        // answered at all.
        EXPECT_FALSE(settings.hasKey(row.flag)) << row.operation << ": stored before the service answered";
        games.poll();
        EXPECT_EQ(settings.getString(row.flag), "true") << row.operation;
        // The second call finds the flag and sends nothing: the total must be before + 1, not
        // before + 2.
        row.call(achievements);
        games.poll();
        ASSERT_EQ(games.reports().size(), before + 1) << row.operation;
        EXPECT_EQ(games.reports().back(), std::make_pair(ids.*row.id, 100.0)) << row.operation;
    }
}

TEST_F(AchievementsTest, VictoryCountsReportAtTheirExactThresholdsEveryTime) {
    struct Row {
        int victoires;
        Reports expected;
    };
    // The numbers between thresholds show that the match is exact: 21 wins report nothing, though
    // 20 has been passed.
    const std::vector<Row> table{
        {0, {}},   {1, {{ids.idSuccesPremiereVictoire, 100}}},
        {9, {}},   {10, {{ids.idSucces10Victoires, 100}}},
        {15, {}},  {20, {{ids.idSucces20Victoires, 100}}},
        {21, {}},  {50, {{ids.idSucces50Victoires, 100}}},
        {100, {}},
    };
    for (const Row& row : table) {
        // An empty service for each row lets the whole list be compared. At 10 wins it holds one
        // report after the first call and two after the second; at 9 it stays empty both times.
        platform::HeadlessGamesService fresh;
        Achievements a{fresh, settings, ids};
        a.victoiresEtNiveau(row.victoires);
        EXPECT_EQ(fresh.reports(), row.expected) << row.victoires << " wins";
        a.victoiresEtNiveau(row.victoires);
        EXPECT_EQ(fresh.reports().size(), 2 * row.expected.size())
            << "no flag: reported again at " << row.victoires;
    }
    // niveauJoueur alone never reports the first win.
    achievements.niveauJoueur(1);
    // The loop used services of its own, so this one has seen only the niveauJoueur call.
    EXPECT_TRUE(games.reports().empty());
}

TEST_F(AchievementsTest, BestOfTheBestWaitsForTheEndOfTheStory) {
    // Called too early, it must leave no flag either, or the real end of the story could no longer
    // be reported.
    achievements.bestOfTheBest();
    games.poll();
    EXPECT_TRUE(games.reports().empty());
    EXPECT_FALSE(settings.hasKey(keys::BestOfTheBest));

    // The end of the story is stored as an integer, unlike the achievement flags, which hold the
    // string "true".
    settings.setInt(keys::isFinModeHistoire, 1);
    achievements.bestOfTheBest();
    games.poll();
    achievements.bestOfTheBest();
    EXPECT_EQ(games.reports(), (Reports{{ids.idSuccesFinHistoire, 100}}));
    EXPECT_EQ(settings.getString(keys::BestOfTheBest), "true");
}

TEST_F(AchievementsTest, AfterTheStoreIsErasedAnAchievementIsReportedAgain) {
    achievements.victoireFaceAuGeneral();
    games.poll();
    // Erasing the store removes the flag, the only thing that held back a second report.
    settings.deleteAll();
    achievements.victoireFaceAuGeneral();
    EXPECT_EQ(games.reports().size(), 2u);
}

TEST(LeaderboardsTest, EachRolePostsToItsConfiguredBoard) {
    platform::HeadlessGamesService games;
    GamesIds ids = configuredGamesIds();
    Leaderboards boards{games, ids};
    boards.posterScore(match::Classement::Pions, 61);
    boards.posterScore(match::Classement::Veyzo, 1);
    using Post = platform::HeadlessGamesService::Post;
    EXPECT_EQ(games.posts(), (std::vector<Post>{{ids.idClassementPions, 61}, {ids.idClassementVeyzo, 1}}));
    // Every id is the service's 18 characters, and no two roles share a board.
    std::set<std::string> distinct;
    // Walks the roles by number, which needs values without gaps and Maitre as the last. A role
    // added after it would go unchecked.
    for (int c = 0; c <= static_cast<int>(match::Classement::Maitre); ++c) {
        const std::string& id = ids.classement(static_cast<match::Classement>(c));
        EXPECT_EQ(id.size(), 18u) << id;
        distinct.insert(id);
    }
    // Values 0 to 10 make eleven roles; two sharing an id would leave the set smaller.
    EXPECT_EQ(distinct.size(), 11u);
}

} // namespace
} // namespace semailles::frontend
