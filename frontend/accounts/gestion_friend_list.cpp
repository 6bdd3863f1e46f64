/*
 * Runs the friend screen: it reads the profile, enters the room service's lobby, fetches the
 * friend list from the backend and asks for the friends' status at a steady pace. The list and the
 * profile live in the engine's state and outlast the screen, while the rooms last reported and the
 * message counter belong to the component. Adding or deleting a friend sends the whole list to the
 * backend, then reads it back, and that reply refreshes the slots. A notification routine that
 * takes its own backend argument, and the instruction screen's button, complete it.
 */
#include "frontend/accounts/gestion_friend_list.h"

#include "frontend/accounts/couleur_hex.h"
#include "frontend/accounts/liste_amis.h"
#include "frontend/accounts/reponse_backend.h"
#include "frontend/lang/lang.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/match_config.h"
#include "match/turn/partie_state.h"
#include "online/push_payloads.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/services/push.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/settings_keys.h"

#include <algorithm>

namespace semailles::frontend {

using namespace platform;

namespace {

// Looks the child up by the slot's name plus a suffix: "Ami3" and "Nom" give "Ami3Nom". A missing
// child or one without a Text is skipped.
void texteEnfant(GameObject& slot, const std::string& child, const std::string& text) {
    if (auto* object = slot.child(slot.name() + child))
        if (auto* label = object->getComponent<Text>()) label->text = text;
}

} // namespace

GestionFriendListEtat& GestionFriendList::etat() const {
    return state<GestionFriendListEtat>();
}

// The order matters: the client is signed from the profile store, so both must exist first, and
// the profile's name must be known before connecting under it or asking for its list.
void GestionFriendList::start() {
    sauvegarde_ =
        std::make_unique<progress::UtilsSauvegarde>(engine().files(), engine().log(), engine().clock());
    backend_ = std::make_unique<online::BackendClient>(engine().http(), state<online::UrlJoueur>().valeur);
    progress::signerAvecLeProfil(*backend_, *sauvegarde_);
    // An absent or unreadable profile becomes an empty Joueur, and its empty name is what the
    // tests below take as "no profile".
    etat().j =
        sauvegarde_->ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil).value_or(online::Joueur{});
    pseudo_ = etat().j.pseudo;
    if (auto* input = nomAmi ? nomAmi->getComponent<InputField>() : nullptr)
        input->placeholder = Lang::Get(engine(), "game.friendadd");
    // Registered before connecting, so that onConnected cannot be missed.
    engine().rooms().addListener(*this);
    // The statuses come from the room service's lobby, under the profile's name.
    if (engine().rooms().state() == RoomsState::Disconnected && !pseudo_.empty())
        engine().rooms().connect(engine().state<match::PartieState>().gameVersion, pseudo_, pseudo_);
    else if (engine().rooms().state() == RoomsState::Connected && !engine().rooms().inLobby())
        engine().rooms().joinLobby();
    // Shows the list kept from an earlier visit at once, without waiting for the backend, and
    // hides the slots beyond it.
    majListeAmiVue();
    // Without a profile there is no list to ask for: the screen offers the account screen instead.
    if (!pseudo_.empty()) startRoutine(getListeAmi(pseudo_));
    startRoutine(suivreAmis());
}

// The room service holds a reference to this component and would otherwise call it after its
// destruction.
void GestionFriendList::onDestroy() {
    engine().rooms().removeListener(*this);
}

// Second step of the connection begun in start: being connected is not enough, since suivreAmis
// asks for statuses once in the lobby.
void GestionFriendList::onConnected() {
    engine().rooms().joinLobby();
}

Routine GestionFriendList::suivreAmis() {
    // Once a second, not once a frame: a fast front end (a paced script) would flood the room service.
    while (true) {
        // Until the lobby is reached or while the list is empty, the round is skipped and the loop
        // simply tries again after the pause.
        if (engine().rooms().inLobby() && !etat().listeAmi.empty()) engine().rooms().findFriends(etat().listeAmi);
        co_await seconds(kPeriodeStatuts);
    }
}

// Statuses are matched to slots by position, not by name, so they must come in the order of the
// list passed to findFriends. Statuses beyond the last slot are not drawn.
void GestionFriendList::onFriendStatus(const std::vector<FriendStatus>& statuses) {
    for (std::size_t i = 0; i < statuses.size() && i < listeAmisTotale.size(); ++i) {
        GameObject& slot = *listeAmisTotale[i];
        const FriendStatus& s = statuses[i];
        // Offline wins over the room: a friend offline is red even if a room is still given.
        // Online without a room is yellow, online in a room is green, and that last case alone
        // shows the Watch button.
        const char* hex = !s.online ? kHorsLigne : s.room.empty() ? kEnLigne : kEnSalle;
        if (auto* image = slot.getComponent<Image>()) image->color = couleurHex(hex);
        texteEnfant(slot, "Salle", s.online ? s.room : std::string());
        if (auto* regarder = slot.child(slot.name() + "Regarder")) regarder->setActive(s.online && !s.room.empty());
    }
    // Rebuilt whole with each answer. An empty string means there is nothing to watch, which
    // regarder relies on.
    salles_.clear();
    for (const FriendStatus& s : statuses)
        salles_.push_back(s.online ? s.room : std::string());
}

// A slot without a known room is ignored. Otherwise the outcome arrives later, through onWatching
// or onWatchFailed.
void GestionFriendList::regarder(std::size_t slot) {
    if (slot >= salles_.size() || salles_[slot].empty()) return;
    engine().rooms().watchRoom(salles_[slot]);
}

// The match is set to watching before the game scene is loaded, so that the scene finds it when it
// starts.
void GestionFriendList::onWatching(const WatchedMatch&) {
    state<match::MatchConfig>().match = match::MatchSpec::watching();
    loadScene(engine(), kSceneJeu);
}

// The service's reason is not shown; the player gets one translated message whatever it was.
void GestionFriendList::onWatchFailed(const std::string&) { montrerStatut("game.watchrefused"); }

// Hides every slot before showing the first ones, so that a shorter list leaves no old friend
// behind. With 3 friends, slots 0 to 2 come back; names beyond the last slot stay in the list
// without being shown.
void GestionFriendList::majListeAmiVue() {
    for (auto* slot : listeAmisTotale)
        slot->setActive(false);
    const auto& liste = etat().listeAmi;
    for (std::size_t i = 0; i < liste.size() && i < listeAmisTotale.size(); ++i) {
        listeAmisTotale[i]->setActive(true);
        texteEnfant(*listeAmisTotale[i], "Nom", liste[i]);
    }
}

// Numbers each message so that a timer can tell whether its own is still showing. A message that
// stays takes a number too, which keeps an older timer from wiping it.
void GestionFriendList::montrerStatut(const char* key, bool reste) {
    int numero = ++messages_;
    if (auto* label = statut ? statut->getComponent<Text>() : nullptr) label->text = Lang::Get(engine(), key);
    if (!reste) startRoutine(effacerStatut(numero));
}

Routine GestionFriendList::effacerStatut(int numero) {
    co_await seconds(3);
    // Message 1 at 0 s and message 2 at 2 s: the first timer wakes at 3 s, finds the counter at 2
    // and leaves; the second clears the text at 5 s.
    if (numero != messages_) co_return;
    if (auto* label = statut ? statut->getComponent<Text>() : nullptr) label->text.clear();
}

// The name is taken by value because the routine goes on after its caller has returned. On failure
// the list and the profile stay as they were, and a message appears for a transport error alone.
Routine GestionFriendList::getListeAmi(std::string pseudo) {
    ReponseBackend<online::PlayerRecord> reponse;
    backend_->lireami(pseudo, reponse.done());
    online::Answer<online::PlayerRecord> record = co_await reponse.future;
    if (!record.ok()) {
        if (record.error() == online::AnswerError::Transport) montrerStatut("game.erreurconnexion");
        co_return;
    }
    // The profile keeps its credential and the device's counters; the friends come from the backend.
    online::Joueur& j = etat().j;
    // The arguments are evaluated before the assignment, so j.mdp and j.listeAmi are still the old
    // values. A record without friends keeps the profile's own.
    j = online::construireJoueur(engine().settings(), record->pseudo, j.mdp, record->adressemail,
                                 record->victoire, record->defaite, record->amis.value_or(j.listeAmi),
                                 record->score, record->meilleurscore);
    sauvegarde_->ecrireJoueur(j);
    if (record->amis) {
        etat().listeAmi = lireListeAmis(*record->amis);
        majListeAmiVue();
    }
}

// refusAjout gives null when the name may be added, else the key of the message to show. A refused
// name stays in the input, to be corrected.
void GestionFriendList::AddFriend() {
    auto* input = nomAmi ? nomAmi->getComponent<InputField>() : nullptr;
    std::string nom = input ? input->text : std::string();
    if (nom.empty()) return;
    if (const char* refus = refusAjout(etat().listeAmi, nom, pseudo_)) {
        montrerStatut(refus, true);
        return;
    }
    // Works on a copy: the shared list changes when the backend's list is read back, so a name
    // that turns out unknown never enters it.
    std::vector<std::string> nouvelle = etat().listeAmi;
    nouvelle.push_back(nom);
    input->text.clear();
    startRoutine(VerificationEtAjout(joindreListeAmis(nouvelle), nom));
}

Routine GestionFriendList::VerificationEtAjout(std::string listeami, std::string nomAmi) {
    ReponseBackend<std::string> existe;
    backend_->ispseudoexiste(nomAmi, existe.done());
    online::Answer<std::string> a = co_await existe.future;
    if (!a.ok()) {
        if (a.error() == online::AnswerError::Transport) montrerStatut("game.erreurconnexion");
        co_return;
    }
    // The answer is plain text: one containing "False" means that no account has this name.
    if (online::answerContains(a.value(), "False")) {
        montrerStatut("game.joueurinconnu");
        co_return;
    }
    ReponseBackend<std::string> maj;
    backend_->majlisteamis(etat().j.pseudo, listeami, maj.done());
    online::Answer<std::string> m = co_await maj.future;
    if (!m.ok() && m.error() == online::AnswerError::Transport) {
        montrerStatut("game.erreurconnexion", true);
        co_return;
    }
    // Started without waiting, so that a slow notification holds up neither the refresh nor the
    // confirmation.
    startRoutine(envoieNotif(nomAmi, pseudo_, "ajout"));
    startRoutine(getListeAmi(pseudo_));
    montrerStatut("game.friendaddconfirm");
}

void GestionFriendList::supprimerUnAmi(std::size_t slot) {
    startRoutine(supprimerAmi(slot));
}

Routine GestionFriendList::supprimerAmi(std::size_t slot) {
    auto& liste = etat().listeAmi;
    if (slot >= liste.size() || slot >= listeAmisTotale.size()) co_return;
    std::string nom = liste[slot];
    // The name was just copied from this list, so find cannot return end, which erase would not
    // accept.
    liste.erase(std::find(liste.begin(), liste.end(), nom));
    std::string texte = joindreListeAmis(liste);
    // Reloads the profile from its file before using its name; if it cannot be read, the copy in
    // memory stays.
    etat().j = sauvegarde_->ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil).value_or(etat().j);
    ReponseBackend<std::string> maj;
    backend_->majlisteamis(etat().j.pseudo, texte, maj.done());
    online::Answer<std::string> m = co_await maj.future;
    if (!m.ok() && m.error() == online::AnswerError::Transport) {
        montrerStatut("game.erreurconnexion");
        co_return;
    }
    startRoutine(getListeAmi(pseudo_));
    montrerStatut("game.frienddeleteconfirm");
}

// Lends the component's own client to the free routine, which is why that client must live until
// the routine ends.
Routine GestionFriendList::envoieNotif(std::string pseudoAmi, std::string pseudoJoueur, std::string type) {
    co_await envoyerNotifAmi(engine(), *backend_, std::move(pseudoAmi), std::move(pseudoJoueur),
                             std::move(type));
}

Routine envoyerNotifAmi(Engine& engine, online::BackendClient& backend, std::string pseudoAmi,
                        std::string pseudoJoueur, std::string type) {
    ReponseBackend<online::PlayerRecord> reponse;
    backend.lireami(pseudoAmi, reponse.done());
    online::Answer<online::PlayerRecord> ami = co_await reponse.future;
    // A failed lookup ends quietly: the notification is an extra, and nothing here reports its
    // loss to the player.
    if (!ami.ok()) co_return;
    auto& push = engine.state<PushAccess>();
    if (!push.service) co_return;
    push.service->send(online::envoyerNotificationAjoutEtPartie(type, ami->idonesignal, pseudoJoueur,
                                                                engine.clock().utcNow()));
}

// The mark is stored before leaving the scene, as text rather than as a boolean; a reader must
// compare it with "true".
void Instruction::igotIt() {
    engine().settings().setString(progress::keys::isIgotIt, "true");
    loadScene(engine(), kSceneListeAmis);
}

} // namespace semailles::frontend
