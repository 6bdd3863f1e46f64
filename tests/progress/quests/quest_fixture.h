/*
 * Gives the quest tests a game state kept in two stores: slots, dates and counters in the
 * settings, and the quest list in the encrypted file. A test picks a day with jour, usually starts
 * from quetesLancees, and acts through quetes. It then checks with slot and enregistre, which read
 * the stores again instead of trusting a returned value.
 */
#pragma once

#include "platform/headless/fixed_clock.h"
#include "platform/headless/recording_log.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"
#include "progress/quests/gestion_quetes.h"
#include "progress/quests/quete_json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace semailles::progress::testing {

inline std::optional<std::string> shippedQuetes() {
    std::ifstream in(SEMAILLES_QUETES_RESOURCE, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quests over settings and files in memory, on a fixed clock, with the shipped list.
class QuestFixture : public ::testing::Test {
  protected:
    platform::MemoryPrivateFiles files;
    platform::MemorySettingsStore settings;
    platform::FixedClock clock{{{2026, 3, 2}, 10, 0, 0}};
    platform::RecordingLog log;
    UtilsSauvegarde sauvegarde{files, log, clock};
    // Declared last because it is built from the members above. It receives the function
    // shippedQuetes itself, not its text.
    GestionQuetes quetes{settings, sauvegarde, clock, log, shippedQuetes};

    void jour(int year, int month, int day) { clock.set({{year, month, day}, 10, 0, 0}); }
    // The file created and the first three quests handed out.
    void quetesLancees() {
        quetes.initialiserFichierQuetes();
        quetes.ecrireListe(quetes.verificationJournaliere().liste);
    }
    int slot(int n) const { return settings.getInt("idQuete" + std::to_string(n)); }
    // The reference points into liste_, which the next call replaces, so copy the quest to compare
    // two states. An id outside the list throws.
    const Quete& enregistre(int id) {
        liste_ = quetes.lireListe();
        return liste_.at(static_cast<std::size_t>(id));
    }

  private:
    std::vector<Quete> liste_;
};

} // namespace semailles::progress::testing
