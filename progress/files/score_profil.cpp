/*
 * Keeps the counters of the saved profile current in two ways. After a match the profile is read,
 * one counter goes up and the profile is written back. A synchronisation instead overwrites the
 * profile's counters with those from the settings, then posts them under the profile's pseudo.
 * Both forms of it, the plain call and the waiting routine, share the same copying step.
 */
#include "progress/files/score_profil.h"

#include "online/backend_requests.h"

#include <memory>

namespace semailles::progress {
namespace {

void compter(UtilsSauvegarde& sauvegarde, bool perdu) {
    if (!sauvegarde.profilExiste()) return;
    auto joueur = sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil);
    if (!joueur) return;
    // The conditional yields the member itself, not a copy, so the increment lands in the record
    // written next.
    ++(perdu ? joueur->defaite : joueur->victoire);
    sauvegarde.ecrireJoueur(*joueur);
}

// Steps 1 to 6 of a synchronisation: the profile takes the stored counters. The pseudo to post, when
// there is a profile.
std::optional<std::string> copierCompteurs(UtilsSauvegarde& sauvegarde, platform::SettingsStore& settings,
                                           online::requests::CounterFields& compteurs) {
    if (!sauvegarde.profilExiste()) return std::nullopt;
    auto joueur = sauvegarde.ReadJoueur(UtilsSauvegarde::cheminsauvegardeprofil);
    if (!joueur) return std::nullopt;
    // The caller's counters are filled only once the profile has been read, so they mean something
    // only when a pseudo is returned.
    compteurs = online::requests::storedCounters(settings);
    joueur->victoire = compteurs.victoire;
    joueur->defaite = compteurs.defaite;
    joueur->meilleurScore = compteurs.meilleurscore;
    joueur->scoreTotal = compteurs.score;
    sauvegarde.ecrireJoueur(*joueur);
    return joueur->pseudo;
}

} // namespace

void enregistrerScoreOfflineContreIa(UtilsSauvegarde& sauvegarde, bool humainAperdu) {
    compter(sauvegarde, humainAperdu);
}

void enregistrerScoreOnline(UtilsSauvegarde& sauvegarde, bool humaiAiJePerdu, bool joueurLocalRouge) {
    // Equal flags mean a defeat. Red with the first side beaten is true == true, a defeat; the
    // other player in the same match gets false == true, a victory.
    compter(sauvegarde, joueurLocalRouge == humaiAiJePerdu);
}

void gestionSauvegardeOnLigneOffline(UtilsSauvegarde& sauvegarde, const FinDeMatch& fin) {
    if (fin.enLigne)
        enregistrerScoreOnline(sauvegarde, fin.humainAPerdu, fin.joueurLocalRouge);
    else if (fin.contreOrdinateur)
        enregistrerScoreOfflineContreIa(sauvegarde, fin.humainAPerdu);
}

void synchroniserScoreAvecBase(UtilsSauvegarde& sauvegarde, platform::SettingsStore& settings,
                               online::BackendClient& backend) {
    online::requests::CounterFields compteurs;
    auto pseudo = copierCompteurs(sauvegarde, settings, compteurs);
    if (!pseudo) return;
    settings.flush();
    backend.majinfojoueur(*pseudo, compteurs, {});
}

platform::Routine syncScoreAvecLaBaseIE(UtilsSauvegarde& sauvegarde, platform::SettingsStore& settings,
                                        online::BackendClient& backend) {
    online::requests::CounterFields compteurs;
    auto pseudo = copierCompteurs(sauvegarde, settings, compteurs);
    if (!pseudo) co_return;
    platform::Future<bool> termine;
    // The callback holds its own copy of the future, and setting it must wake the wait below. The
    // answer's content is not looked at.
    backend.majinfojoueur(*pseudo, compteurs,
                          [termine](const online::Answer<std::string>&) { termine.set(true); });
    co_await termine;
}

} // namespace semailles::progress
