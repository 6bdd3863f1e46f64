#include "frontend/menus/recherche_en_ligne.h"

#include "frontend/accounts/synchroniser_compte.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/menus/matchmaking.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/match_config.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/nom_en_ligne.h"
#include "progress/files/utils_sauvegarde.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

void RechercheEnLigne::start() {
    engine().rooms().addListener(*this);
    connecter();
}

void RechercheEnLigne::connecter() {
    auto& rooms = engine().rooms();
    if (rooms.state() != platform::RoomsState::Disconnected) return;
    progress::UtilsSauvegarde files(engine().files(), engine().log(), engine().clock());
    const std::string pseudo = progress::nomEnLigne(engine().settings(), files);
    // The service refuses a player without a name; the search connects once signed in.
    if (pseudo.empty()) return;
    rooms.connect(kGameVersion, pseudo, pseudo);
    rooms.joinLobby();
}

void RechercheEnLigne::onDestroy() {
    *vivant_ = false;
    engine().rooms().removeListener(*this);
}

void RechercheEnLigne::update() {
    if (indicateur && indicateur->activeInHierarchy()) indicateur->transform.rotation.z -= 10;
}

platform::Micros RechercheEnLigne::updateDue() const {
    return indicateur && indicateur->activeInHierarchy() ? engine().realNow() : platform::kNever;
}

void RechercheEnLigne::signalerServiceInjoignable() {
    if (!panelRecherche) return;
    panelRecherche->setActive(true);
    if (texteRecherche) {
        texteRecherche->key = "game.serveurindisponible";
        texteRecherche->apply();
    }
    if (indicateur) indicateur->setActive(false);
    if (boutonFermer) boutonFermer->setActive(true);
}

void RechercheEnLigne::fermerRecherche() {
    if (panelRecherche) panelRecherche->setActive(false);
    if (texteRecherche) {
        texteRecherche->key = "game.textRechercheJoueurOnline";
        texteRecherche->apply();
    }
    if (indicateur) indicateur->setActive(true);
    if (boutonFermer) boutonFermer->setActive(false);
}

void RechercheEnLigne::cacherPanelErreur() {
    if (panelErreur) panelErreur->setActive(false);
}

void RechercheEnLigne::verifierCompte() {
    auto& e = engine();
    auto backend = std::make_shared<online::BackendClient>(e.http(), state<online::UrlJoueur>().valeur);
    // The account is private: the request carries the profile's credential.
    progress::signerAvecLeProfil(*backend, e.files(), e.log(), e.clock());
    // The games-service name, else the name of an account made on the account screen; with neither
    // there is no account to look for, and the panel shows the ways to one at once.
    progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
    const std::string pseudo = progress::nomEnLigne(e.settings(), files);
    if (pseudo.empty()) {
        if (panelErreur) panelErreur->setActive(true);
        return;
    }
    backend->lirepseudobyid(pseudo, [this, backend,
                                     vivant = vivant_](online::Answer<online::PlayerRecord> answer) {
        if (!*vivant) return;
        if (!answer.ok()) {
            // A server out of reach says so; no account shows the way to sign in.
            if (answer.error() == online::AnswerError::Transport)
                signalerServiceInjoignable();
            else if (panelErreur)
                panelErreur->setActive(true);
            return;
        }
        auto& e = engine();
        progress::UtilsSauvegarde files(e.files(), e.log(), e.clock());
        const online::PlayerRecord& record = answer.value();
        // The rebuilt profile keeps the credential: without it the device could no longer prove the account.
        const std::string jeton = !record.jeton.empty() ? record.jeton : progress::jetonDuProfil(files);
        files.ecrireJoueur(online::construireJoueur(e.settings(), record.pseudo, jeton, record.adressemail,
                                                    record.victoire, record.defaite, record.amis.value_or(""),
                                                    record.score, record.meilleurscore));
        if (state<match::MatchConfig>().isRandom()) {
            rejoindreAuHasard();
            return;
        }
        e.rooms().disconnect();
        loadScene(e, e.settings().hasKey(keys::isIgotIt) ? kSceneListeAmis : kSceneInstruction);
    });
}

void RechercheEnLigne::connectToGoogleServices() {
    cacherPanelErreur();
    engine().games().authenticate([this, vivant = vivant_](bool signedIn) {
        if (!*vivant || !signedIn) return;
        const std::string nom = engine().games().userName();
        if (nom.empty()) return;
        engine().settings().setString(keys::pseudoJoueurFromGoogle, nom);
        startRoutine(synchroniserPuisVerifier(nom));
    });
}

platform::Routine RechercheEnLigne::synchroniserPuisVerifier(std::string pseudo) {
    auto& e = engine();
    sauvegarde_ = std::make_unique<progress::UtilsSauvegarde>(e.files(), e.log(), e.clock());
    compte_ = std::make_unique<online::BackendClient>(e.http(), state<online::UrlJoueur>().valeur);
    progress::signerAvecLeProfil(*compte_, *sauvegarde_);
    co_await synchroniserCompte(e, *compte_, *sauvegarde_, std::move(pseudo));
    verifierCompte();
}

void RechercheEnLigne::rejoindreAuHasard() {
    fermerRecherche();
    if (panelRecherche) panelRecherche->setActive(true);
    // The service may have been out of reach when the menu opened; requests wait for the connection.
    connecter();
    rejoindreSalleAleatoire(engine().rooms(), state<match::MatchConfig>());
}

void RechercheEnLigne::onRandomJoinFailed(const std::string&) {
    // No room waits with this layout and variant: make one for the next player who seeks them.
    creerSalleAleatoire(engine().rooms(), state<match::MatchConfig>());
}

void RechercheEnLigne::onConnectionLost(const std::string&) {
    // The search cannot go on: the player is told, and may choose again.
    if (panelRecherche && panelRecherche->activeSelf()) signalerServiceInjoignable();
}

void RechercheEnLigne::onJoinedRoom() {
    loadScene(engine(), kSceneJeu);
}

} // namespace semailles::frontend
