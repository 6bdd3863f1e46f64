/*
 * Runs login and account creation for the account screen. Each path reads its input fields, asks
 * the backend from a coroutine and writes the profile; both then meet in continuerEnLigne, which
 * enters random matchmaking or opens the next scene. Matchmaking answers arrive later through the
 * room callbacks, which act only while labelEnLigne_ is set. Form values and the pre-filled login
 * pass between methods through the engine-wide GestionJoueurEtat. awake has to run first, because
 * it creates the save and backend objects the routines dereference.
 */
#include "frontend/accounts/gestion_joueur.h"

#include "frontend/accounts/compte_scene.h"

#include "frontend/accounts/regles_saisie.h"
#include "frontend/accounts/reponse_backend.h"
#include "frontend/lang/lang.h"
#include "frontend/lang/lang_table.h"
#include "frontend/menus/matchmaking.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/match_config.h"
#include "match/turn/partie_state.h"
#include "online/credential.h"
#include "online/joueur.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;

namespace {

// A null object or one without an InputField reads as an empty string, so callers handle an
// unwired field exactly like one left blank.
std::string saisie(GameObject* field) {
    auto* input = field ? field->getComponent<InputField>() : nullptr;
    return input ? input->text : std::string();
}

void montrer(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

} // namespace

void GestionJoueur::awake() {
    sauvegarde_ =
        std::make_unique<progress::UtilsSauvegarde>(engine().files(), engine().log(), engine().clock());
    backend_ = std::make_unique<online::BackendClient>(engine().http(), state<online::UrlJoueur>().valeur);
    // Signing needs both objects, so it comes after they are made. The flag applied below lives in
    // engine state, so the indicator takes up the value last set there.
    progress::signerAvecLeProfil(*backend_, *sauvegarde_);
    engine().rooms().addListener(*this);
    montrerChargement(etat().isChargementEnabled);
}

void GestionJoueur::onDestroy() {
    engine().rooms().removeListener(*this);
}

void GestionJoueur::montrerChargement(bool visible) {
    etat().isChargementEnabled = visible;
    montrer(chargement, visible);
}

GestionJoueurEtat& GestionJoueur::etat() const {
    return state<GestionJoueurEtat>();
}

void GestionJoueur::montrerMessage(GameObject* label, const char* key) {
    if (!label) return;
    label->setActive(true);
    if (auto* text = label->getComponent<Text>()) text->text = Lang::Get(engine(), key);
}

// Callers pass only failed answers. Any error other than the two named reads as a wrong name or
// password, which makes sense for a login alone; creerJoueur therefore calls this just for
// TooManyAttempts.
template <class T> void GestionJoueur::montrerEchec(GameObject* label, const online::Answer<T>& answer) {
    switch (answer.error()) {
    case online::AnswerError::TooManyAttempts:
        montrerMessage(label, "game.compte.tropdetentatives");
        // montrerMessage has already put the translated sentence in the label; it is read back
        // here so that withNumber can combine it with the wait in seconds.
        if (auto* text = label ? label->getComponent<Text>() : nullptr)
            text->text = withNumber(text->text, answer.waitSeconds());
        return;
    case online::AnswerError::Transport:
        return montrerMessage(label, "game.compte.erreurconnexion");
    default:
        return montrerMessage(label, "game.compte.loginmdpincorrect");
    }
}

void GestionJoueur::setLoginEtMdp(const std::string& plogin, const std::string& pmdp) {
    etat().logintemp = plogin;
    etat().mdptemp = pmdp;
    etat().isloginEtMdpSetDepuisGestion = true;
}

void GestionJoueur::connecterJoueur() {
    std::string pseudo = saisie(textPseudo), mdp = saisie(textPassword);
    // The stored pair replaces both fields together, never one alone: a typed name with a blank
    // password gives way to the stored name and its credential, so a name is not sent with another
    // account's secret.
    if (etat().isloginEtMdpSetDepuisGestion && (pseudo.empty() || mdp.empty())) {
        pseudo = etat().logintemp;
        mdp = etat().mdptemp;
    }
    if (!pseudo.empty() && !mdp.empty())
        startRoutine(connexionJoueur(pseudo, mdp));
    else
        montrerMessage(message, "game.compte.login.champsrequis");
    // The pre-filled pair serves one press only. A later press with a blank field shows the
    // required-fields message until setLoginEtMdp is called again.
    etat().isloginEtMdpSetDepuisGestion = false;
}

// The strings are taken by value because the coroutine goes on after connecterJoueur has returned
// and its locals are gone.
Routine GestionJoueur::connexionJoueur(std::string pseudo, std::string mdp) {
    ReponseBackend<online::PlayerRecord> reponse;
    // A pre-filled profile holds the credential; a profile from before credentials, the password.
    if (online::isCredential(mdp))
        backend_->lirepseudoParJeton(pseudo, mdp, reponse.done());
    else
        backend_->lirepseudo(pseudo, mdp, reponse.done());
    online::Answer<online::PlayerRecord> record = co_await reponse.future;
    if (!record.ok()) {
        montrerEchec(message, record);
        co_return;
    }
    // The new credential replaces the password; a login with the credential keeps it.
    std::string jeton = !record->jeton.empty()      ? record->jeton
                        : online::isCredential(mdp) ? mdp
                                                    : std::string();
    // The old profile has to be read before ecrireJoueur overwrites it: its friend list is kept
    // when the backend sends none. A list that is sent wins even if empty, and with neither the
    // new profile starts with no friends.
    auto ancien = sauvegarde_->ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil);
    std::string amis = record->amis.value_or(ancien ? ancien->listeAmi : std::string());
    sauvegarde_->ecrireJoueur(online::construireJoueur(engine().settings(), record->pseudo, jeton,
                                                       record->adressemail, record->victoire, record->defaite,
                                                       amis, record->score, record->meilleurscore));
    montrer(buttonNewCompte, false);
    // Disabled before the wait below, so a second press cannot start another login while this one
    // is going on.
    if (auto* connect = buttonConnect ? buttonConnect->getComponent<Button>() : nullptr)
        connect->interactable = false;
    montrerMessage(message, "game.compte.connexionok");
    montrer(boutonRetour, false);
    montrerChargement(true);
    // A random pause drawn from 0 to 10 seconds, spent with the loading indicator on, before
    // matchmaking or the scene change.
    co_await seconds(engine().random().range(0, 10));
    continuerEnLigne(message, record->pseudo);
}

void GestionJoueur::continuerEnLigne(GameObject* label, const std::string& pseudo) {
    auto& rooms = engine().rooms();
    if (engine().state<match::MatchConfig>().isRandom()) {
        // Set before any request, since the room callbacks ignore whatever arrives while it is
        // null. It both marks matchmaking as running and says where a failure is written.
        labelEnLigne_ = label;
        // Requests wait for the connection; one that cannot be made is the failure told below.
        if (rooms.state() == RoomsState::Disconnected) {
            rooms.connect(engine().state<match::PartieState>().gameVersion, pseudo, pseudo);
            rooms.joinLobby();
        }
        rejoindreSalleAleatoire(rooms, engine().state<match::MatchConfig>());
        return;
    }
    // Without the random option the room connection is dropped, and the isIgotIt key alone picks
    // the scene: the friend list if it is stored, the instructions if not.
    rooms.disconnect();
    loadScene(engine(),
              engine().settings().hasKey(progress::keys::isIgotIt) ? kSceneListeAmis : kSceneInstruction);
}

// Reached from a lost connection. Clearing the label at the end closes the attempt, so a second
// loss notice changes nothing on the screen.
void GestionJoueur::echecEnLigne() {
    if (!labelEnLigne_) return;
    montrer(boutonRetour, false);
    montrerChargement(false);
    montrerMessage(labelEnLigne_, "game.serveurindisponible");
    labelEnLigne_ = nullptr;
}

void GestionJoueur::onRandomJoinFailed(const std::string&) {
    // No random room could be joined, so this player opens one with the same match settings. The
    // label stays set, which lets onJoinedRoom carry on from there.
    if (labelEnLigne_) creerSalleAleatoire(engine().rooms(), engine().state<match::MatchConfig>());
}

void GestionJoueur::onJoinedRoom() {
    if (!labelEnLigne_) return;
    // Cleared before the scene loads, so a connection lost afterwards is no longer reported as a
    // matchmaking failure here.
    labelEnLigne_ = nullptr;
    loadScene(engine(), kSceneJeu);
}

void GestionJoueur::onConnectionLost(const std::string&) {
    echecEnLigne();
}

void GestionJoueur::setPaysSelectionne(const std::string& pays) {
    // The country is kept as received, and that value is what creerJoueur sends; only the label
    // gets the translated name.
    etat().paysJoueur = pays;
    if (auto* text = textConuntry ? textConuntry->getComponent<Text>() : nullptr)
        text->text = Lang::Get(engine(), nomDuPays(pays));
    montrer(panelPays, false);
}

void GestionJoueur::getInfoFormEtCreerJoueur() {
    auto& e = etat();
    e.loginJoueur = saisie(pseudoNewAccountText);
    e.mdpJoueur = saisie(passwordText);
    e.emailJoueur = saisie(emailText);
    // An empty or invalid value ends here, before any request. The country comes from
    // setPaysSelectionne, not from a field, so one must have been picked first.
    if (e.loginJoueur.empty() || e.mdpJoueur.empty() || e.emailJoueur.empty() || e.paysJoueur.empty()) return;
    if (!motDePasseValide(e.mdpJoueur) || !emailValide(e.emailJoueur)) return;
    startRoutine(VerificationPseudoEtCreation(e.loginJoueur));
}

Routine GestionJoueur::VerificationPseudoEtCreation(std::string pseudo) {
    ReponseBackend<std::string> reponse;
    backend_->ispseudoexiste(pseudo, reponse.done());
    online::Answer<std::string> existe = co_await reponse.future;
    if (!existe.ok()) {
        if (existe.error() != online::AnswerError::Transport) co_return;
        montrer(buttonSubmit, false);
        montrer(backToLogin, false);
        montrerMessage(messageCreation, "game.compte.erreurconnexion");
        co_return;
    }
    // The backend answers in text: "True" in it means the name is taken, and the warning then
    // replaces the titles.
    if (online::answerContains(existe.value(), "True")) {
        montrer(titre, false);
        montrer(infoTitre, false);
        montrer(pseudoDejaPris, true);
        co_return;
    }
    // The name is the one just checked, passed along by value; password, email and country are
    // read from the shared state only now, after the wait.
    co_await creerJoueur(pseudo, etat().mdpJoueur, etat().emailJoueur, etat().paysJoueur);
}

Routine GestionJoueur::creerJoueur(std::string pseudo, std::string mdp, std::string email,
                                   std::string nompays) {
    ReponseBackend<std::string> reponse;
    backend_->creer(pseudo, email, mdp, nompays,
                    online::requests::pushFieldsOnceIdStored(engine().settings()), reponse.done());
    online::Answer<std::string> cree = co_await reponse.future;
    if (!cree.ok()) {
        // Too many attempts: the form stays, to try again once the wait is over.
        if (cree.error() == online::AnswerError::TooManyAttempts) {
            montrerEchec(messageCreation, cree);
            co_return;
        }
        if (cree.error() != online::AnswerError::Transport) co_return;
        montrer(buttonSubmit, false);
        montrer(backToLogin, false);
        montrerMessage(messageCreation, "game.compte.erreurconnexion");
        co_return;
    }
    // The request got through but was not confirmed. The submit and back buttons stay, unlike
    // after a transport error, so the form can be sent again.
    if (!online::answerContains(cree.value(), "True")) {
        montrerMessage(messageCreation, "game.compte.erreurconnexion");
        co_return;
    }
    montrer(buttonSubmit, false);
    montrer(backToLogin, false);
    montrerMessage(messageCreation, "game.comptecree");
    // The credential is read out of the same answer that confirmed the creation. A new account
    // starts with no wins, losses or friends and both scores at 0.
    sauvegarde_->ecrireJoueur(online::construireJoueur(
        engine().settings(), pseudo, online::readIssuedJeton(cree.value()), email, 0, 0, "", 0, 0));
    montrer(boutonRetour, false);
    continuerEnLigne(messageCreation, pseudo);
}

} // namespace semailles::frontend
