// A classic match won against the computer with the game's progress wiring: the quest hooks count, the
// profile records the match and takes the stored counters.
#include "app/game/progress_wiring.h"
#include "end_positions.h"
#include "match_fixture.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/quests/quetes_du_moteur.h"
#include "progress/settings_keys.h"

namespace semailles::match::testing {
namespace {

namespace keys = progress::keys;
using board::Side;

// Starts from an engine with progress wiring and two quests in known slots. Each test then sets
// its own counters, plays one win through gagner and reads back the settings, the quest file or
// the profile.
class ProgressWiring : public MatchFixture {
  protected:
    progress::UtilsSauvegarde sauvegarde{driver.files(), driver.log(), driver.clock()};

    void SetUp() override {
        app::wireProgress(engine(), SEMAILLES_SOURCE_ASSETS);
        // The quests handed out; slot 3 holds "win 10 matches in NdiriNaMo", slot 1 "win 5 on P28".
        progress::QuetesDuMoteur quetes(engine());
        // The file is made before the list of the daily check is written into it. The two quest
        // ids are set last, so they stand whatever that check chose.
        quetes.gestion.initialiserFichierQuetes();
        quetes.gestion.ecrireListe(quetes.gestion.verificationJournaliere().liste);
        settings().setInt(keys::idQuete1, 10);
        settings().setInt(keys::idQuete3, 12);
    }

    // One move from a prepared position ends the match: the human plays hole 7 of row 0 while the
    // computer is blocked. The end may take up to 30 virtual seconds, and one more second runs
    // before the results are read. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void gagner() {
        demarrer(Premier::Humain);
        poser(positions::kGagnant, positions::kBotBloque);
        ASSERT_EQ(toucher(Side::Humain, {0, 7}), platform::PressResult::Pressed);
        ASSERT_TRUE(driver.advanceUntil([&] { return partieTerminee(); }, 30));
        driver.advance(1);
    }
    // The quest id serves as the index in the list, and at() throws if the list is too short.
    int nbFait(int id) {
        return progress::QuetesDuMoteur(engine()).gestion.lireListe().at(static_cast<std::size_t>(id)).nbFait;
    }
};

TEST_F(ProgressWiring, AWinCountsForTheQuestsItMatchesAndLeavesNoProfileWhenThereIsNone) {
    gagner();
    EXPECT_EQ(settings().getInt("q13"), 1);
    EXPECT_EQ(nbFait(12), 1);
    // Quest 10 does not match this win, so its counter key is not even created with a zero.
    EXPECT_FALSE(settings().hasKey("q11"));
    EXPECT_EQ(nbFait(10), 0);
    EXPECT_FALSE(driver.files().exists("infoprofil.json"));
}

TEST_F(ProgressWiring, AWinIsCountedInTheProfileWhichThenHoldsTheStoredCounters) {
    settings().setInt(keys::nombreVictoire, 4);
    settings().setInt(keys::nombreDefaite, 2);
    online::Joueur joueur;
    joueur.pseudo = "awa";
    joueur.victoire = 1;
    ASSERT_TRUE(sauvegarde.ecrireJoueur(joueur));
    gagner();
    const auto profil = sauvegarde.ReadJoueur("infoprofil.json");
    ASSERT_TRUE(profil);
    EXPECT_EQ(profil->pseudo, "awa");
    // The stored counter wins over the profile's own: 4 + 1 = 5, where counting from the profile's
    // 1 would give 2.
    EXPECT_EQ(profil->victoire, 5);
    EXPECT_EQ(profil->defaite, 2);
    EXPECT_EQ(profil->scoreTotal, settings().getInt(keys::scoreTotalR));
    EXPECT_EQ(profil->meilleurScore, settings().getInt(keys::meilleurScoreR));
}

TEST_F(ProgressWiring, TheTenthNdiriNaMoWinPaysTheQuestAndClosesTheSlot) {
    // One win short of the target of 10, so this match completes the quest. Gold starts at zero so
    // that the final balance is exactly what was paid.
    settings().setInt("q13", 9);
    settings().setInt(keys::nbGold, 0);
    gagner();
    EXPECT_EQ(settings().getInt(keys::idQuete3), -1);
    EXPECT_EQ(settings().getString(keys::dateFinQuete3), "23/12/2026");
    EXPECT_FALSE(settings().hasKey("q13"));
    EXPECT_EQ(settings().getInt(keys::nbGold), 250 + 10); // the quest and the win
}

} // namespace
} // namespace semailles::match::testing
