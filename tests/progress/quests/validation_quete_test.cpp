// The 26 validation routines: when each finishes its quest, what it pays, what it leaves behind.
#include "platform/headless/crashing_settings_store.h"
#include "progress/quests/validation_quete.h"
#include "progress/settings_keys.h"
#include "quest_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace semailles::progress {
namespace {

namespace keys = progress::keys;

// Runs the routines on the settings store and quest file of the base fixture, so a test can
// compare three places after a call: the slot, the gold and the saved quest record.
class Validation : public testing::QuestFixture {
  protected:
    ValidationQuete validation{settings, quetes};

    // Puts quest `id` into slot 2 of running quests.
    void dansLeSlot2(int id) {
        // Both stores are emptied because the table test calls this once per routine: a count or a
        // finished record left by the previous routine would change the next one's result.
        settings.deleteAll();
        files.remove("quetes.json");
        quetesLancees();
        // Written after quetesLancees, since launching fills the slots itself. Slots 1 and 3 keep
        // quests 0 and 2, which the table test checks at its end.
        settings.setInt(keys::idQuete2, id);
        // From zero, the gold read afterwards is exactly the reward.
        settings.setInt(keys::nbGold, 0);
    }
    int gold() const { return settings.getInt(keys::nbGold); }
};

TEST_F(Validation, EachRoutineFinishesItsQuestAtItsThreshold) {
    struct Case {
        int routine;
        int events;    // calls that finish the quest
        int seeds = 0; // seeds per call, for the quests that count seeds
        const char* flag = nullptr;
    };
    // For seed quests the number of calls brackets the threshold. Routine 1 at 15 seeds a call
    // stands at 990 after 66 calls and finishes on the 67th, at 1005; routine 2 at 13 seeds stands
    // at 91 after 7 and finishes at 104.
    const Case cases[] = {
        {1, 67, 15},
        {2, 8, 13},
        {3, 3},
        {4, 1, 0, "isTroisiemeDefiActive"},
        {5, 3},
        {6, 3},
        {7, 1, 0, "isQuatriemeDefiActive"},
        {8, 3},
        {9, 5},
        {10, 10},
        {11, 5},
        {12, 10},
        {13, 10},
        {14, 60},
        {15, 60},
        {16, 2},
        {17, 15},
        {18, 15},
        {19, 10},
        {20, 1},
        {21, 1},
        {22, 10},
        {23, 1},
        {24, 1},
        {25, 1},
        {26, 2},
    };
    // Expected rewards come from the shipped quest list, so the table above holds none.
    const auto liste = quetesDeLaRessource(*testing::shippedQuetes()).value();
    for (const Case& c : cases) {
        SCOPED_TRACE("routine " + std::to_string(c.routine));
        // Routines count from 1 and quest ids from 0: routine 26 finishes quest 25.
        const int id = c.routine - 1;
        dansLeSlot2(id);
        if (c.flag) settings.setString(c.flag, "true");
        const bool counts = regleQuete(c.routine).seuil.has_value();
        const std::string counter = keys::questProgress(c.routine);
        // Stops one call short of the end. A quest that finishes on its first event skips this
        // loop, so its counter is not looked at.
        for (int n = 1; n < c.events; ++n) {
            validation.valider(c.routine, 2, c.seeds);
            const int progress = c.seeds ? n * c.seeds : n;
            EXPECT_EQ(settings.getInt(counter), progress);
            // The count is kept twice, in the settings and in the quest file, and the two must
            // agree after each call.
            EXPECT_EQ(enregistre(id).nbFait, progress);
            EXPECT_TRUE(enregistre(id).isEncours);
        }
        EXPECT_EQ(gold(), 0);
        EXPECT_EQ(slot(2), id);
        validation.valider(c.routine, 2, c.seeds);
        EXPECT_EQ(gold(), liste[static_cast<std::size_t>(id)].nbOrGagne);
        EXPECT_EQ(slot(2), -1);
        EXPECT_EQ(settings.getString(keys::dateFinQuete2), "2/3/2026");
        // The counter's key is removed, not set to zero.
        EXPECT_FALSE(settings.hasKey(counter));
        EXPECT_TRUE(enregistre(id).realise);
        EXPECT_FALSE(enregistre(id).isEncours);
        EXPECT_EQ(enregistre(id).nbFait, 0);
        const auto& numbers = keys::questProgressNumbers;
        // A routine has a threshold exactly when questProgressNumbers lists it. Adding a counted
        // quest to one side only fails here.
        EXPECT_EQ(counts, std::find(numbers.begin(), numbers.end(), c.routine) != numbers.end());
        // Finishing the quest in slot 2 leaves its neighbours running.
        EXPECT_EQ(slot(1), 0);
        EXPECT_EQ(slot(3), 2);
    }
}

TEST_F(Validation, TheFirstSeedQuestFinishesPastItsThreshold) {
    dansLeSlot2(0);
    // 990 is 66 calls of 15 seeds; the next call makes 1005, so the total may step over the
    // threshold without ever equalling it.
    settings.setInt("q1", 990);
    validation.validationQuete1(15, 2);
    EXPECT_EQ(gold(), 300);
    EXPECT_FALSE(settings.hasKey("q1"));
}

TEST_F(Validation, ImmediateQuestsWithAFlagWaitForIt) {
    for (int routine : {4, 7}) {
        dansLeSlot2(routine - 1);
        validation.valider(routine, 2);
        EXPECT_EQ(slot(2), routine - 1);
        EXPECT_EQ(gold(), 0);
    }
}

// No setup runs here, so there is no quest file. Routine 20 needs a single event and would pay at
// once if it were counted.
TEST_F(Validation, NothingCountsBeforeTheQuestFileIsMade) {
    validation.validationQuete1(500, 1);
    validation.validationQuete20(1);
    EXPECT_FALSE(settings.hasKey("q1"));
    EXPECT_EQ(gold(), 0);
}

// The first three quests run from the moment the quest file is made: what is done before the panel first
// opens counts and shows there.
TEST_F(Validation, WhatIsDoneBeforeThePanelFirstOpensCounts) {
    quetes.initialiserFichierQuetes();
    EXPECT_EQ(slot(1), 0);
    EXPECT_EQ(slot(2), 1);
    EXPECT_EQ(slot(3), 2);
    validation.validationQuete1(500, 1);
    EXPECT_EQ(settings.getInt("q1"), 500);
    EXPECT_EQ(enregistre(0).nbFait, 500);
    // The first opening still reports Premiere and keeps the 500 seeds instead of starting the
    // quest afresh.
    const AffichageQuetes premiere = quetes.verificationJournaliere();
    EXPECT_EQ(premiere.ouverture, Ouverture::Premiere);
    EXPECT_EQ(premiere.cartes[0].quete.nbFait, 500);
    EXPECT_EQ(slot(1), 0);
}

// A process killed at any write of the event that finishes a quest leaves the count, the gold and the
// slot as they were before it, or all as they are after it: never paid with the quest still in its slot.
TEST(QuestReward, AFinishingEventKilledAtAnyWriteIsStoredWholeOrNotAtAll) {
    struct Case {
        const char* what;
        int routine;
        int eventsBefore; // the counted events that do not finish it
    };
    // Routine 3 finishes on its third event, so two are counted beforehand; routine 21 finishes on
    // its only one.
    for (const Case& c : {Case{"a counted quest's last win", 3, 2}, Case{"a quest finished at once", 21, 0}}) {
        struct Run {
            // The members below are built from the ones above them, so their order matters.
            platform::CrashingSettingsStore settings;
            platform::MemoryPrivateFiles files;
            platform::FixedClock clock{{{2026, 3, 2}, 10, 0, 0}};
            platform::RecordingLog log;
            UtilsSauvegarde sauvegarde{files, log, clock};
            GestionQuetes quetes{settings, sauvegarde, clock, log, testing::shippedQuetes};
            ValidationQuete validation{settings, quetes};

            Run(std::int64_t killedAt, const Case& c) : settings(killedAt) {
                quetes.initialiserFichierQuetes();
                quetes.ecrireListe(quetes.verificationJournaliere().liste);
                settings.setInt(keys::idQuete2, c.routine - 1);
                settings.setInt(keys::nbGold, 10);
                for (int i = 0; i < c.eventsBefore; ++i)
                    validation.valider(c.routine, 2);
            }
        };
        Run clean(0, c);
        const platform::MemorySettingsStore before = clean.settings.disk();
        // Setup writes too. Only writes after this number belong to the finishing event, and those
        // are the ones the loop kills one by one.
        const std::int64_t start = clean.settings.writes();
        clean.validation.valider(c.routine, 2);
        const platform::MemorySettingsStore after = clean.settings.disk();
        ASSERT_GT(after.getInt(keys::nbGold), 10) << c.what << ": the quest pays";
        ASSERT_EQ(after.getInt(keys::idQuete2), -1) << c.what;
        for (std::int64_t k = start + 1; k <= clean.settings.writes(); ++k) {
            // The setup repeats the same steps in each run, so write k falls at the same point as
            // in the clean run.
            Run killed(k, c);
            killed.validation.valider(c.routine, 2);
            // Without a kill the run would simply match the finished state and prove nothing.
            ASSERT_TRUE(killed.settings.killed()) << c.what;
            EXPECT_TRUE(platform::sameSettings(killed.settings.disk(), before) ||
                        platform::sameSettings(killed.settings.disk(), after))
                << c.what << ", killed at write " << k << " of " << start + 1 << " to " << clean.settings.writes();
        }
    }
}

} // namespace
} // namespace semailles::progress
