// Recording finished matches in the profile and sending the counters to the backend.
#include "online/backend_client.h"
#include "platform/headless/fixed_clock.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/http/scripted_http_client.h"
#include "platform/headless/recording_log.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "progress/files/score_profil.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::progress {
namespace {

// The members are built in the order they are declared, so http, files, log and clock must stay
// above backend and sauvegarde, which are constructed from them. Everything lives in memory, and
// each test starts with no profile and empty settings.
class ScoreProfil : public ::testing::Test {
  protected:
    platform::MemoryPrivateFiles files;
    platform::RecordingLog log;
    platform::FixedClock clock;
    platform::MemorySettingsStore settings;
    platform::ScriptedHttpClient http;
    online::BackendClient backend{http, "http://127.0.0.1:1/connectunity/joueur.php"};
    UtilsSauvegarde sauvegarde{files, log, clock};

    // Replaces the whole profile, so a case starts from exactly these two counters whatever ran
    // before. The function returns void because ASSERT_TRUE needs it; a failure there leaves only
    // this helper, not the calling test.
    void profil(int victoire, int defaite) {
        online::Joueur j;
        j.pseudo = "zoé";
        j.victoire = victoire;
        j.defaite = defaite;
        ASSERT_TRUE(sauvegarde.ecrireJoueur(j));
    }
    // Reads the stored file again on each call, so the tests see what was really saved. With no
    // readable profile, value() throws and the test fails.
    online::Joueur lu() { return sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil).value(); }
};

TEST_F(ScoreProfil, AnOnlineMatchIsJudgedFromTheLocalPlayersSide) {
    struct Case {
        bool localRouge, premierCotePerdu;
        int victoire, defaite;
    };
    // The local player wins when localRouge and premierCotePerdu differ. Red with the first side
    // not beaten gives 1 win, red with the first side beaten gives 1 defeat, and the two cases for
    // the other colour are the reverse.
    for (const Case& c : {Case{true, false, 1, 0}, Case{true, true, 0, 1}, Case{false, false, 0, 1},
                          Case{false, true, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.localRouge) + std::to_string(c.premierCotePerdu));
        profil(0, 0);
        gestionSauvegardeOnLigneOffline(sauvegarde, {true, false, c.premierCotePerdu, c.localRouge});
        EXPECT_EQ(lu().victoire, c.victoire);
        EXPECT_EQ(lu().defaite, c.defaite);
    }
}

TEST_F(ScoreProfil, AgainstTheComputerTheProfileCountsTheMatchAndTwoPlayersLeaveItAlone) {
    profil(4, 2);
    // The second flag marks a match against the computer, and the third alone decides the result:
    // false takes the wins from 4 to 5, true takes the defeats from 2 to 3.
    gestionSauvegardeOnLigneOffline(sauvegarde, {false, true, false, false});
    EXPECT_EQ(lu().victoire, 5);
    gestionSauvegardeOnLigneOffline(sauvegarde, {false, true, true, false});
    EXPECT_EQ(lu().defaite, 3);
    // With both leading flags false the match is between two players on one device. Both results
    // are tried, since either could move a counter.
    gestionSauvegardeOnLigneOffline(sauvegarde, {false, false, true, false});
    gestionSauvegardeOnLigneOffline(sauvegarde, {false, false, false, false});
    EXPECT_EQ(lu().victoire, 5);
    EXPECT_EQ(lu().defaite, 3);
}

TEST_F(ScoreProfil, WithoutAProfileNothingIsWrittenOrPosted) {
    gestionSauvegardeOnLigneOffline(sauvegarde, {false, true, false, false});
    synchroniserScoreAvecBase(sauvegarde, settings, backend);
    // Finding no profile must not create an empty one, and it is a normal state, so nothing is
    // logged either.
    EXPECT_EQ(files.size(), 0u);
    EXPECT_TRUE(http.posts().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ScoreProfil, TheStoredCountersGoIntoTheProfileThenToTheBackend) {
    profil(1, 1);
    // The stored counters replace those of the profile and are not added to them: 1 win and a
    // stored 7 give 7, not 8.
    settings.setInt(keys::nombreVictoire, 7);
    settings.setInt(keys::nombreDefaite, 3);
    settings.setInt(keys::scoreTotalR, 900);
    settings.setInt(keys::meilleurScoreR, 310);
    synchroniserScoreAvecBase(sauvegarde, settings, backend);
    const auto joueur = lu();
    EXPECT_EQ(joueur.victoire, 7);
    EXPECT_EQ(joueur.defaite, 3);
    EXPECT_EQ(joueur.scoreTotal, 900);
    EXPECT_EQ(joueur.meilleurScore, 310);
    ASSERT_EQ(http.posts().size(), 1u);
    // The body is compared as a whole, so the order of the fields counts too. The é is sent as its
    // two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(
        http.posts()[0].body,
        "methode=majinfojoueur&os=android&pseudo=zo%C3%A9&victoire=7&defaite=3&score=900&meilleurscore=310");
    // A failed post changes nothing here.
    http.answerTransportFailure();
    http.poll();
    EXPECT_EQ(lu(), joueur);
}

TEST(ScoreSyncRoutine, WritesTheProfileFirstThenWaitsForThePostToComplete) {
    platform::HeadlessOptions options;
    auto scripted = std::make_unique<platform::ScriptedHttpClient>();
    // The reference is taken before the pointer is moved into the options. Moving a unique_ptr
    // leaves the object where it is, so http stays usable as long as its new owner keeps it.
    auto& http = *scripted;
    options.http = std::move(scripted);
    platform::HeadlessDriver driver(std::move(options));
    auto& engine = driver.engine();
    UtilsSauvegarde sauvegarde(engine.files(), engine.log(), engine.clock());
    online::BackendClient backend(http, "http://127.0.0.1:1/connectunity/joueur.php");
    // Without a profile it ends at once, having posted nothing.
    auto id = engine.routines().start(syncScoreAvecLaBaseIE(sauvegarde, engine.settings(), backend), nullptr);
    driver.frames(1);
    EXPECT_FALSE(engine.routines().running(id));
    EXPECT_TRUE(http.posts().empty());

    // A default profile is enough here: the routine needs one to exist, not to have anything
    // filled in.
    ASSERT_TRUE(sauvegarde.ecrireJoueur({}));
    engine.settings().setInt(keys::nombreVictoire, 2);

    id = engine.routines().start(syncScoreAvecLaBaseIE(sauvegarde, engine.settings(), backend), nullptr);
    driver.frames(1);
    // The new count is already in the file while the post is still unanswered, so a lost answer
    // cannot lose it.
    EXPECT_EQ(sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil)->victoire, 2);
    ASSERT_EQ(http.posts().size(), 1u);
    // Letting time pass does not end the routine; it is still running until the answer below
    // arrives.
    driver.advance(5);
    EXPECT_TRUE(engine.routines().running(id));
    http.answerBody("ok");
    driver.frames(2);
    EXPECT_FALSE(engine.routines().running(id));
}

} // namespace
} // namespace semailles::progress
