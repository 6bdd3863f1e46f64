#include "frontend/accounts/gestion_partie_ami.h"

#include "frontend/accounts/couleur_hex.h"
#include "frontend/accounts/gestion_friend_list.h"
#include "frontend/accounts/salle_ami.h"
#include "frontend/lang/lang.h"
#include "frontend/menus/autres_niveau.h"
#include "frontend/menus/matchmaking.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "match/config/match_config.h"
#include "match/turn/partie_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "progress/economy/shop_rules.h"
#include "progress/files/jeton_du_profil.h"
#include "progress/files/utils_sauvegarde.h"

#include <algorithm>

namespace semailles::frontend {

using namespace platform;

namespace {

void montrer(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void ecrire(GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->getComponent<Text>()) {
        label->text = text;
        return;
    }
    // Reached only when the object has no Text of its own, as with a button whose caption is a
    // child; every direct child with a Text gets the same string, and deeper levels are not
    // searched.
    for (const auto& child : object->children())
        if (auto* label = child->getComponent<Text>()) label->text = text;
}

void activer(GameObject* bouton, bool actif) {
    if (!bouton) return;
    if (auto* image = bouton->getComponent<Image>())
        image->color = couleurHex(actif ? GestionPartieAmi::kActif : GestionPartieAmi::kInactif);
    if (auto* b = bouton->getComponent<Button>()) b->interactable = actif;
    // Light captions on the two dark colours.
    std::vector<Text*> legendes;
    bouton->collectInChildren(legendes, true);
    for (Text* legende : legendes)
        legende->color = kCream;
}

// The invitation is sent once the room is asked for, and the screen is gone before the backend answers:
// it runs on the engine's own routines, holding its client.
Routine inviter(Engine& engine, std::shared_ptr<online::BackendClient> backend, std::string ami,
                std::string pseudo) {
    // The coroutine takes its arguments by value so that they live in its frame; references to the
    // caller's locals would dangle once it returned.
    co_await envoyerNotifAmi(engine, *backend, std::move(ami), std::move(pseudo), "jouer");
}

} // namespace

void GestionPartieAmi::awake() {
    // A connection made elsewhere may carry another name than the profile's, under which friends
    // look this player up: the screen connects again under its own.
    auto& rooms = engine().rooms();
    // connecter() gives a name only when it finds the service disconnected, so an idle connection
    // is dropped before start(); one that is in a room or holds a seat is kept.
    if (rooms.state() != RoomsState::Disconnected && !rooms.room() && !rooms.holdsSeat()) rooms.disconnect();
}

void GestionPartieAmi::start() {
    auto& e = engine();
    progress::UtilsSauvegarde sauvegarde(e.files(), e.log(), e.clock());
    pseudoJ_ = sauvegarde.ReadJoueur(progress::UtilsSauvegarde::cheminsauvegardeprofil)
                   .value_or(online::Joueur{})
                   .pseudo;
    state<PartieAmiEtat>().nomAmiAvecLequelOnVaJouer.clear();
    backend_ = std::make_shared<online::BackendClient>(e.http(), state<online::UrlJoueur>().valeur);
    progress::signerAvecLeProfil(*backend_, e.files(), e.log(), e.clock());
    if (auto* input = nomRoomSaisi ? nomRoomSaisi->getComponent<InputField>() : nullptr) {
        input->placeholder = Lang::Get(e, "game.ami.nomsalle");
        input->onValueChanged.addListener([this](const std::string& nom) { getNomRoom(nom); });
    }
    for (GameObject* panel : {panelChoix, panelModeEtStrategie, panelNomRoom, boutonInvitation, panelSansAchat})
        montrer(panel, false);
    montrer(panelSansCompte, pseudoJ_.empty());
    e.rooms().addListener(*this);
    connecter();
}

// Joining the lobby leads to onJoinedLobby, which asks for the room list. If already in the lobby,
// the list is asked for directly. In other states, such as a connection under way, nothing is
// sent.
void GestionPartieAmi::connecter() {
    auto& rooms = engine().rooms();
    if (pseudoJ_.empty()) return;
    if (rooms.state() == RoomsState::Disconnected) {
        rooms.connect(state<match::PartieState>().gameVersion, pseudoJ_, pseudoJ_);
        rooms.setNickname(pseudoJ_);
        rooms.joinLobby();
    } else if (rooms.inLobby()) {
        rooms.requestRoomList();
    }
}

void GestionPartieAmi::onDestroy() {
    engine().rooms().removeListener(*this);
}

void GestionPartieAmi::update() {
    if (chargement && chargement->activeInHierarchy()) chargement->transform.rotation.z -= 10;
}

// Uses the same condition as update(), so updates are asked for only while the indicator is
// visible.
Micros GestionPartieAmi::updateDue() const {
    return chargement && chargement->activeInHierarchy() ? engine().realNow() : kNever;
}

void GestionPartieAmi::getNomAmi(const std::string& ami) {
    state<PartieAmiEtat>().nomAmiAvecLequelOnVaJouer = ami;
    // The name draws on the random source, so it is made once per choice and kept: the one shown
    // must be the one later requested.
    nomP_ = nomSalleAmi(ami, engine().random());
    ecrire(textNomRoom, nomP_);
}

void GestionPartieAmi::getNomRoom(const std::string& nom) {
    nomRoom_ = nom;
}

// The resting place is recorded on a panel's first slide and reused, because a later call may find
// it still moving. A panel resting at y = 100 starts at 820 and returns to 100, even if called
// again when it is at 460.
void GestionPartieAmi::glisser(GameObject& panel) {
    auto place =
        std::find_if(places_.begin(), places_.end(), [&](const auto& p) { return p.first == &panel; });
    if (place == places_.end()) place = places_.insert(places_.end(), {&panel, panel.transform.position});
    engine().tweens().killTarget(panel);
    panel.transform.position = place->second + Vec3{0, kDepartGlissement, 0};
    engine().tweens().move(panel, place->second, kGlissement);
}

void GestionPartieAmi::activerPanelChoixJoindreOuCreer() {
    if (auto* input = nomRoomSaisi ? nomRoomSaisi->getComponent<InputField>() : nullptr)
        getNomRoom(input->text);
    if (!panelChoix) return;
    panelChoix->setActive(true);
    // A typed room name is joined; without one a room is made, for the friend chosen in the list.
    const bool joindre = !nomRoom_.empty();
    activer(boutonJoindre, joindre);
    // With neither a typed name nor a chosen friend, both buttons are disabled.
    activer(boutonCreer, !joindre && !state<PartieAmiEtat>().nomAmiAvecLequelOnVaJouer.empty());
    glisser(*panelChoix);
}

bool GestionPartieAmi::peutInviter() {
    if (progress::mayInviteFriends(engine().settings())) return true;
    montrer(panelChoix, false);
    montrer(panelSansAchat, true);
    return false;
}

void GestionPartieAmi::creerPartieGestionBtn() {
    // Inviting a friend is what the shop's "Play with a friend" sells; joining a friend's room is free.
    if (!peutInviter()) return;
    montrer(panelJoindreOuCreer, false);
    if (!panelModeEtStrategie) return;
    panelModeEtStrategie->setActive(true);
    tintRow(planButtons, -1);
    glisser(*panelModeEtStrategie);
}

void GestionPartieAmi::ActiverPanelMode(int plan) {
    auto& config = state<match::MatchConfig>();
    config.planChoisi = planDuBouton(plan);
    tintRow(planButtons, plan >= 0 && plan <= 2 ? plan : -1);
}

void GestionPartieAmi::ChoisirMode(int mode) {
    auto& config = state<match::MatchConfig>();
    config.modeChoisi = modeDuBouton(mode);
    montrer(panelNomRoom, true);
    montrer(panelInformation, true);
    montrer(chargement, false);
    ecrire(textNomRoom, nomP_);
}

// Must run before the room request, because onJoinedRoom and salleManquee do nothing until
// salleDemandee_ is set.
void GestionPartieAmi::attendreLaSalle(const std::string& salle) {
    salleDemandee_ = true;
    ecrire(textNomRoom, salle);
    montrer(panelNomRoom, true);
    montrer(panelInformation, false);
    montrer(chargement, true);
}

// Clearing the flag makes one request end once: a connection lost after a failed join changes
// nothing more. The room name panel stays open.
void GestionPartieAmi::salleManquee() {
    if (!salleDemandee_) return;
    salleDemandee_ = false;
    montrer(chargement, false);
    montrer(panelInformation, true);
}

void GestionPartieAmi::onJoinRoomFailed(const std::string&) {
    salleManquee();
}

void GestionPartieAmi::onCreateRoomFailed(const std::string&) {
    salleManquee();
}

void GestionPartieAmi::onConnectionLost(const std::string&) {
    salleManquee();
}

void GestionPartieAmi::preparerPartieEnLigne() {
    // The player may come from a notification rather than the mode menu: the match is online whatever
    // was chosen before.
    state<match::MatchConfig>().match = match::MatchSpec::onlineFriend();
}

void GestionPartieAmi::CreerPartieOnlineAvecAmie() {
    const std::string ami = state<PartieAmiEtat>().nomAmiAvecLequelOnVaJouer;
    if (nomP_.empty() || ami.empty() || !peutInviter()) return;
    attendreLaSalle(nomP_);
    preparerPartieEnLigne();
    RoomCreation room;
    room.name = nomP_;
    room.maxPlayers = 2;
    room.visible = true;
    room.publishUserIds = true;
    room.properties = proprietesSalle(state<match::MatchConfig>(), false);
    room.lobbyProperties = proprietesDuLobby();
    // The service may have been out of reach when the screen opened; requests wait for the connection.
    connecter();
    engine().rooms().joinOrCreateRoom(room);
    engine().routines().start(inviter(engine(), backend_, ami, pseudoJ_), nullptr);
}

// The name must match a listed room exactly; an empty or unlisted one returns before anything
// changes.
void GestionPartieAmi::joinAFriend() {
    const auto& salles = engine().rooms().roomList();
    auto salle =
        std::find_if(salles.begin(), salles.end(), [&](const RoomListing& r) { return r.name == nomRoom_; });
    if (nomRoom_.empty() || salle == salles.end()) return;
    RoomCreation room;
    room.name = salle->name;
    room.maxPlayers = 2;
    room.visible = true;
    room.publishUserIds = true;
    // The listed properties are sent along because the request can also create the room: one that
    // vanished since the listing comes back with the same layout.
    room.properties = salle->properties;
    room.lobbyProperties = proprietesDuLobby();
    // Only a classic room's layout and variant are taken: another kind of room is not a friend's game.
    if (!adopterProprietesSalle(room.properties, state<match::MatchConfig>())) return;
    attendreLaSalle(room.name);
    preparerPartieEnLigne();
    connecter();
    engine().rooms().joinOrCreateRoom(room);
}

void GestionPartieAmi::rejoindreInvitation() {
    if (invitation_.empty()) return;
    nomRoom_ = invitation_;
    joinAFriend();
}

void GestionPartieAmi::back() {
    montrer(panelNomRoom, false);
}

void GestionPartieAmi::clickPanelBack(GameObject& panel) {
    // The test is on the scene object's name, so renaming that panel would stop the first panel
    // from coming back.
    if (panel.name() == "PanelModeEtStrategie") {
        montrer(panelJoindreOuCreer, true);
        montrer(panelChoix, false);
    }
    panel.setActive(false);
}

void GestionPartieAmi::onJoinedLobby() {
    engine().rooms().requestRoomList();
}

void GestionPartieAmi::onRoomListUpdated(const std::vector<RoomListing>& rooms) {
    const RoomListing* salle = salleDInvitation(rooms, pseudoJ_);
    // The name is copied because the pointer refers to the list passed in. Each update replaces
    // it, so a room that has gone also clears the invitation and hides its button.
    invitation_ = salle ? salle->name : std::string();
    montrer(boutonInvitation, salle != nullptr);
    if (!salle) return;
    // The room name nobody had to tell: one tap joins it. The typed name is left alone, so that creating
    // a game for a friend stays possible.
    ecrire(boutonInvitation, Lang::Get(engine(), "game.ami.invitation") + " " + salle->name);
}

// Creator and joiner both arrive here. If the creator's request found an existing room of that
// name, that room's properties replace the creator's own choices.
void GestionPartieAmi::onJoinedRoom() {
    if (!salleDemandee_) return;
    // The room's own layout and variant: the joining player's may differ from its creator's.
    if (const CurrentRoom* room = engine().rooms().room())
        adopterProprietesSalle(room->properties, state<match::MatchConfig>());
    preparerPartieEnLigne();
    loadScene(engine(), kSceneJeu);
}

} // namespace semailles::frontend
