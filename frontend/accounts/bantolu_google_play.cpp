/*
 * Signs the player in to the games service at launch and, the first time a player name is
 * obtained, restores scores from the leaderboards into the settings. Control runs from start()
 * through connectToGoogleServices() and authentifie() to LoadScoresFromGooglePlayGames(), whose
 * last board callback starts the account sync. The connection flag and player name live in the
 * state returned by etat(), while the settings keep the name between launches.
 */
#include "frontend/accounts/bantolu_google_play.h"

#include "frontend/accounts/synchroniser_compte.h"
#include "frontend/menus/scene_names.h"
#include "platform/engine/engine.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

ConnexionServiceDeJeux& bantoluGooglePlay::etat() const {
    return state<ConnexionServiceDeJeux>();
}

GamesService* bantoluGooglePlay::service() const {
    return &engine().games();
}

// The save helper and the backend client are created first because signing needs both, and
// SyncCompte() dereferences them later.
void bantoluGooglePlay::start() {
    sauvegarde_ =
        std::make_unique<progress::UtilsSauvegarde>(engine().files(), engine().log(), engine().clock());
    backend_ = std::make_unique<online::BackendClient>(engine().http(), state<online::UrlJoueur>().valeur);
    progress::signerAvecLeProfil(*backend_, *sauvegarde_);
    etat().IsconnectedToGoogleService = false;
    GamesService* games = service();
    if (!games) return;
    games->activate();
    const auto& auLancement = state<ConnexionAuLancement>().sansQuestion;
    // With no sansQuestion callback set, the connection is attempted at once; otherwise the
    // callback decides.
    if (!auLancement || auLancement(*games)) connectToGoogleServices();
    auto& settings = engine().settings();
    // Posts matches played as wins plus defeats, so 7 wins and 5 defeats give 12. Nothing is
    // posted until a win count is stored and the leaderboard mapping is set.
    if (settings.hasKey(keys::nombreVictoire) && state<IdsClassements>().idClassement)
        games->postScore(state<IdsClassements>().idClassement(match::Classement::Parties),
                         settings.getInt(keys::nombreVictoire) + settings.getInt(keys::nombreDefaite));
}

void bantoluGooglePlay::connectToGoogleServices() {
    GamesService* games = service();
    if (!games || etat().IsconnectedToGoogleService) return;
    games->authenticate([this](bool) { authentifie(); });
}

void bantoluGooglePlay::authentifie() {
    etat().IsconnectedToGoogleService = true;
    etat().pseudoJoueurFromGoogle = service()->userName();
    const std::string& nom = etat().pseudoJoueurFromGoogle;
    // An empty name leaves the settings untouched, so a later launch can still do the restore.
    if (nom.empty()) return;
    auto& settings = engine().settings();
    // Restoring and syncing happen once per device.
    if (!settings.getString(keys::pseudoJoueurFromGoogle).empty()) return;
    // The stored name is also the marker that the check above reads, so clearing this key makes
    // the next sign-in restore the scores again and overwrite the local ones.
    settings.setString(keys::pseudoJoueurFromGoogle, nom);
    LoadScoresFromGooglePlayGames();
}

void bantoluGooglePlay::LoadScoresFromGooglePlayGames() {
    auto& acces = state<IdsClassements>();
    GamesService* games = service();
    // Without the leaderboard mapping neither the restore nor the sync takes place.
    if (!acces.idClassement) return;
    struct Lecture {
        match::Classement classement;
        std::string_view cle;
    };
    // A board without the player's entry leaves its key as it is.
    for (Lecture lecture : {Lecture{match::Classement::Victoires, keys::nombreVictoire},
                            Lecture{match::Classement::Defaites, keys::nombreDefaite},
                            Lecture{match::Classement::ScoreTotal, keys::scoreTotalR}})
        games->loadBoard(acces.idClassement(lecture.classement), 1,
                         [this, cle = lecture.cle](GamesService::Board b) {
                             if (b.mine) engine().settings().setInt(cle, static_cast<int>(b.mine->value));
                         });
    // Handled apart from the other boards because its callback also flushes the settings and
    // starts the sync, even when the player has no entry on it.
    games->loadBoard(acces.idClassement(match::Classement::ScorePartie), 1, [this](GamesService::Board b) {
        if (b.mine) engine().settings().setInt(keys::meilleurScoreR, static_cast<int>(b.mine->value));
        engine().settings().flush();
        startRoutine(SyncCompte(etat().pseudoJoueurFromGoogle));
    });
}

Routine bantoluGooglePlay::SyncCompte(std::string pseudo) {
    return synchroniserCompte(engine(), *backend_, *sauvegarde_, std::move(pseudo));
}

void bantoluGooglePlay::decon() {
    if (GamesService* games = service()) games->signOut();
}

// Registers a callback under the launch scene and part name; the component is created only when
// that callback runs on a scene.
void ajouterServiceDeJeuxAuLancement(Engine& engine) {
    engine.registry().addPart(kSceneLaunch, kGamesSignInPart, [](Scene& scene) {
        scene.createObject("ServiceDeJeux").addComponent<bantoluGooglePlay>();
    });
}

} // namespace semailles::frontend
