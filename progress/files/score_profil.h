#pragma once

#include "online/backend_client.h"
#include "platform/engine/routine.h"
#include "platform/services/settings_store.h"
#include "progress/files/utils_sauvegarde.h"

namespace semailles::progress {

// The match that has just ended, as the profile needs it.
struct FinDeMatch {
    bool enLigne = false;
    bool contreOrdinateur = false;
    // The first ("humain") side of the board lost.
    bool humainAPerdu = false;
    // Online: the local player is the red player, who owns the first side.
    bool joueurLocalRouge = false;
};

// Adds the match to the profile's victories or defeats; nothing without a profile.
void enregistrerScoreOfflineContreIa(UtilsSauvegarde& sauvegarde, bool humainAperdu);
// Judged from the local player's side: the first side is the red player's.
void enregistrerScoreOnline(UtilsSauvegarde& sauvegarde, bool humaiAiJePerdu, bool joueurLocalRouge);
// Online or against the computer; a match between two players on one device leaves the profile alone.
void gestionSauvegardeOnLigneOffline(UtilsSauvegarde& sauvegarde, const FinDeMatch& fin);

// The stored counters are the master copy: written into the profile, then posted to the backend
// ("majinfojoueur"), whose answer changes nothing. Nothing at all without a profile.
void synchroniserScoreAvecBase(UtilsSauvegarde& sauvegarde, platform::SettingsStore& settings,
                               online::BackendClient& backend);
// The same, waiting for the post to complete; the objects must outlive the routine.
platform::Routine syncScoreAvecLaBaseIE(UtilsSauvegarde& sauvegarde, platform::SettingsStore& settings,
                                        online::BackendClient& backend);

} // namespace semailles::progress
