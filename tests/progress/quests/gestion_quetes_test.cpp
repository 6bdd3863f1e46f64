// The quest file, the slots and the daily check, on a fixed clock.
#include "progress/files/save_cipher.h"
#include "progress/settings_keys.h"
#include "quest_fixture.h"

#include <gtest/gtest.h>

namespace semailles::progress {
namespace {

namespace keys = progress::keys;
using Quests = testing::QuestFixture;

TEST_F(Quests, TheFileIsCreatedOnceFromTheResourceOnTheFirstHubVisit) {
    quetes.initialiserFichierQuetes();
    EXPECT_EQ(settings.getString(keys::initFichierQuetes), "done");
    // The setting holds the last quest handed out. Starting at 2 reserves quests 0 to 2 for the
    // three slots, so the first refill gives quest 3.
    EXPECT_EQ(settings.getInt(keys::PlusGrandDefi), 2);
    const auto file = files.read("quetes.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(DecryptString(*file), toJson(*quetesDeLaRessource(*testing::shippedQuetes())));
    // This progress is a marker: if the second call made the file again, quest 5 would be back at
    // 0.
    quetes.majEtatQuete(5, true, false, 2);
    quetes.initialiserFichierQuetes();
    EXPECT_EQ(enregistre(5).nbFait, 2);
}

TEST_F(Quests, TheFirstOpeningHandsOutQuestsZeroToTwoAndSpinsTheThreeCards) {
    quetes.initialiserFichierQuetes();
    const auto affichage = quetes.verificationJournaliere();
    EXPECT_EQ(affichage.ouverture, Ouverture::Premiere);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(slot(n), n - 1);
        const CarteQuete& carte = affichage.cartes[static_cast<std::size_t>(n - 1)];
        EXPECT_TRUE(carte.visible && carte.anime && carte.avecProgression);
        EXPECT_EQ(carte.quete.id, n - 1);
        EXPECT_TRUE(affichage.liste[static_cast<std::size_t>(n - 1)].isEncours);
    }
    // Only the three quests in the slots are marked as running; the fourth waits for a refill.
    EXPECT_FALSE(affichage.liste[3].isEncours);
    EXPECT_EQ(settings.getString(keys::initQuete), "true");
    EXPECT_EQ(settings.getString(keys::verificationJournaliere), "2/3/2026");
}

TEST_F(Quests, TheOldestFinishedSlotIsRefilledFirst) {
    struct Case {
        const char* what;
        const char* fin[3]; // end dates of slots 1 to 3, "" while running
        int refilled;
    };
    const Case cases[] = {
        {"March is older than April", {"", "3/4/2026", "5/3/2026"}, 3},
        {"the same day: the first slot", {"6/4/2026", "", "6/4/2026"}, 1},
        {"December of last year is older than January", {"2/1/2027", "28/12/2026", ""}, 2},
        {"the same day of different years", {"", "3/4/2027", "3/4/2026"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a first opening of its own, so settings and file are wiped, and the day
        // goes back from the May 2027 that the previous case left.
        settings.deleteAll();
        files.remove("quetes.json");
        jour(2026, 3, 1);
        quetesLancees();
        for (int n = 1; n <= 3; ++n) {
            settings.setString("dateFinQuete" + std::to_string(n), c.fin[n - 1]);
            // A finished slot holds -1 together with its end date; a slot with an empty date keeps
            // its running quest.
            if (*c.fin[n - 1]) settings.setInt("idQuete" + std::to_string(n), -1);
        }
        // Later than each end date and than the last check, so a refill is due. Only the order of
        // the dates then decides the slot: 5/3/2026 comes before 3/4/2026, though its text sorts
        // after it.
        jour(2027, 5, 1);
        const auto affichage = quetes.verificationJournaliere();
        EXPECT_EQ(affichage.ouverture, Ouverture::Remplacement);
        EXPECT_EQ(affichage.slotRemplace, c.refilled);
        EXPECT_EQ(slot(c.refilled), 3);
        EXPECT_EQ(settings.getString("dateFinQuete" + std::to_string(c.refilled)), "");
        // The refilled card spins, and on this opening none of the three cards shows its progress.
        EXPECT_TRUE(affichage.cartes[static_cast<std::size_t>(c.refilled - 1)].anime);
        for (const auto& carte : affichage.cartes)
            EXPECT_FALSE(carte.avecProgression);
    }
}

TEST_F(Quests, QuestsAreHandedOutInListOrderAndRoundAgain) {
    settings.setInt(keys::PlusGrandDefi, 24);
    // With 26 quests, 24 is followed by 25, the last id, and then the count goes back to 0. Each
    // call moves the stored id on, so three calls leave it at 1.
    EXPECT_EQ(quetes.getIdProchainDefi(26), 25);
    EXPECT_EQ(quetes.getIdProchainDefi(26), 0);
    EXPECT_EQ(quetes.getIdProchainDefi(26), 1);
    EXPECT_EQ(settings.getInt(keys::PlusGrandDefi), 1);
}

TEST_F(Quests, ANewCycleStartsOnceEveryQuestIsFinished) {
    quetesLancees();
    auto liste = quetes.lireListe();
    for (auto& q : liste)
        q.realise = true;
    liste[4].realise = false;
    quetes.ecrireListe(liste);
    // Quest 4 is still open, so this call must change nothing: one unfinished quest is enough to
    // hold the cycle.
    quetes.reinitQuetes();
    EXPECT_TRUE(enregistre(0).realise);
    liste[4].realise = true;
    liste[4].nbFait = 2;
    quetes.ecrireListe(liste);
    // The daily check starts the new cycle by itself, even on a day already checked. The list is
    // then read from the file, so the reset was saved too.
    quetes.verificationJournaliere();
    for (const auto& q : quetes.lireListe()) {
        EXPECT_FALSE(q.realise);
        EXPECT_EQ(q.nbFait, 0);
    }
}

TEST_F(Quests, TheSlotsShowWhatTheyHoldAndAFinishedSlotShowsThePlaceholder) {
    quetesLancees();
    quetes.majEtatQuete(1, true, false, 42);
    settings.setInt(keys::idQuete3, -1);
    settings.setString(keys::dateFinQuete3, "2/3/2026");
    const auto affichage = quetes.verificationJournaliere();
    // Slot 3 was finished today, and today's check was already made by quetesLancees, so the slot
    // stays empty and the cards are only shown.
    EXPECT_EQ(affichage.ouverture, Ouverture::Affichage);
    EXPECT_EQ(affichage.cartes[1].quete.nbFait, 42);
    EXPECT_TRUE(affichage.cartes[1].avecProgression);
    EXPECT_EQ(affichage.cartes[2].quete, queteRealisee());
    const auto enCours = quetes.getQuetesEnCours();
    // The slot holding -1 is left out, so the list has two quests and not a placeholder for the
    // third.
    ASSERT_EQ(enCours.size(), 2u);
    EXPECT_EQ(enCours[0].id, 0);
    EXPECT_EQ(enCours[1].id, 1);
}

TEST_F(Quests, AWeekOfDailyOpeningsRefillsOneFinishedSlotADay) {
    jour(2026, 12, 29);
    quetesLancees();
    // Two quests finished on the first day, one on the third.
    quetes.affectationOrEtMajDateFinQuete(1);
    quetes.affectationOrEtMajDateFinQuete(2);
    struct Day {
        int y, m, d;
        Ouverture ouverture;
        int slotRemplace;
        int slots[3];
    };
    // On 30 December slots 1 and 2 are both finished with the same date: slot 1 gets quest 3 and
    // slot 2 stays at -1 until the next day, when it gets quest 4. Slot 3, finished on 2 January,
    // is not refilled that day but on the 3rd, with quest 5.
    const Day week[] = {
        {2026, 12, 30, Ouverture::Remplacement, 1, {3, -1, 2}},
        {2026, 12, 31, Ouverture::Remplacement, 2, {3, 4, 2}},
        {2027, 1, 1, Ouverture::Affichage, 0, {3, 4, 2}},
        {2027, 1, 2, Ouverture::Affichage, 0, {3, 4, -1}}, // slot 3 finished this morning
        {2027, 1, 3, Ouverture::Remplacement, 3, {3, 4, 5}},
        {2027, 1, 4, Ouverture::Affichage, 0, {3, 4, 5}},
    };
    for (const Day& day : week) {
        SCOPED_TRACE(std::to_string(day.d) + "/" + std::to_string(day.m));
        jour(day.y, day.m, day.d);
        // Done before the opening, so the check meets a slot that is finished but dated today.
        if (day.d == 2) quetes.affectationOrEtMajDateFinQuete(3);
        for (int opening = 0; opening < 2; ++opening) {
            const auto affichage = quetes.verificationJournaliere();
            // The second opening of a day only shows the slots.
            EXPECT_EQ(affichage.ouverture, opening == 0 ? day.ouverture : Ouverture::Affichage);
            if (opening == 0) {
                EXPECT_EQ(affichage.slotRemplace, day.slotRemplace);
            }
            // The list returned by the check is saved back, as quetesLancees does, so the next
            // opening starts from it.
            quetes.ecrireListe(affichage.liste);
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(slot(n), day.slots[n - 1]) << n;
        }
        EXPECT_EQ(settings.getString(keys::verificationJournaliere),
                  std::to_string(day.d) + "/" + std::to_string(day.m) + "/" + std::to_string(day.y));
    }
    // Only finished quests pay, each once: 300, 100 and 150 make 550, however many openings came
    // after.
    EXPECT_EQ(settings.getInt(keys::nbGold), 300 + 100 + 150); // quests 0, 1 and 2
}

TEST_F(Quests, ADamagedQuestFileIsKeptAsideAndMadeAgainFromTheList) {
    quetesLancees();
    // This decrypts and is valid JSON, but the id is a word. The damage is therefore found only
    // when the quests are read from the text.
    files.write("quetes.json", EncryptString(R"([{"id":"zero"}])") + "\n");
    const auto liste = quetes.lireListe();
    EXPECT_EQ(liste.size(), 26u);
    EXPECT_TRUE(files.exists("quetes.json.damaged-20260302-100000"));
    // The second read gives the same list and the log stays at one line, so the file was really
    // made again and not just replaced in memory.
    EXPECT_EQ(quetes.lireListe(), liste);
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace semailles::progress
