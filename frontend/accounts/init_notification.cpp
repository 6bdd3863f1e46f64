/*
 * Follows an attack alert to the attacker's room and starts the defence match there. The room name
 * and zone wait in InitNotificationState while the component connects, enters the lobby, asks for
 * the list and joins the listing with that name; an empty name means no alert is being followed.
 * The callbacks check that name or joining_, so rooms used by other screens do not trigger
 * anything here. At start it also asks the push service for this device's ids if one is not stored
 * yet.
 */
#include "frontend/accounts/init_notification.h"

#include "frontend/map/salle_attaque_en_ligne.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/games_service.h"
#include "platform/services/push.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

std::string enTexte(const RoomValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
    return {};
}

// Anything but an integer gives 0, including text and the default value propriete returns for an
// absent key.
int enEntier(const RoomValue& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value)) return static_cast<int>(*n);
    return 0;
}

RoomValue propriete(const RoomProperties& properties, const std::string& key) {
    const auto found = properties.find(key);
    return found == properties.end() ? RoomValue{} : found->second;
}

} // namespace

// The two ids are guarded separately: with a user id stored and no token, the call keeps the old
// id and fills in the token alone.
void IdsAvailable(SettingsStore& settings, const std::string& userID, const std::string& pushToken) {
    if (!settings.hasKey(keys::idOneSignalJoueur)) settings.setString(keys::idOneSignalJoueur, userID);
    if (!settings.hasKey(keys::pushTokenOneSignalJoueur))
        settings.setString(keys::pushTokenOneSignalJoueur, pushToken);
}

void InitNotification::awake() {
    auto& settings = engine().settings();
    if (settings.hasKey(keys::testNotif)) settings.deleteKey(keys::testNotif);
    engine().rooms().addListener(*this);
    listening_ = true;
}

void InitNotification::onDestroy() {
    // The flag pairs this removal with the registration in awake, so a component that never
    // registered removes nothing.
    if (listening_) engine().rooms().removeListener(*this);
    listening_ = false;
}

void InitNotification::start() {
    engine().games().activate();
    demanderIds();
    chercherSalle();
}

void InitNotification::demanderIds() {
    auto& settings = engine().settings();
    // Stored ids are never replaced, so a device that has both does not ask the service for new ones.
    if (settings.hasKey(keys::idOneSignalJoueur) && settings.hasKey(keys::pushTokenOneSignalJoueur)) return;
    auto push = state<PushAccess>().service;
    if (!push) return;
    // The callback captures the settings store rather than the component, because the answer may
    // come after the component is destroyed.
    push->requestIds([settings = &settings](std::string userID, std::string pushToken) {
        IdsAvailable(*settings, userID, pushToken);
    });
}

// Enters the chain at the point the connection has reached. From disconnected it runs connect,
// onConnected, onJoinedLobby, onRoomListUpdated, joinRoom; from inside the lobby it only needs a
// fresh list. Resetting joining_ lets a new alert search even if an earlier one had already asked
// to join.
void InitNotification::chercherSalle() {
    if (state<InitNotificationState>().nomZoneFromOneSignal.empty()) return;
    joining_ = false;
    auto& rooms = engine().rooms();
    if (rooms.state() == RoomsState::Disconnected) {
        const std::string nom = identiteSalles(engine());
        rooms.connect(kVersionSalles, nom, nom);
    } else if (rooms.inLobby()) {
        rooms.requestRoomList();
    } else {
        rooms.joinLobby();
    }
}

bool InitNotification::chercheLaSalle() const {
    return boutonOptions && !state<InitNotificationState>().nomZoneFromOneSignal.empty();
}

void InitNotification::update() {
    // Scaled by the frame time, so the button turns at the same speed at any frame rate.
    if (chercheLaSalle()) boutonOptions->transform.rotation.z -= kVitesseOptions * engine().deltaTime();
}

Micros InitNotification::updateDue() const { return chercheLaSalle() ? engine().realNow() : kNever; }

void InitNotification::onConnected() {
    if (!state<InitNotificationState>().nomZoneFromOneSignal.empty()) engine().rooms().joinLobby();
}

void InitNotification::onJoinedLobby() {
    if (!state<InitNotificationState>().nomZoneFromOneSignal.empty()) engine().rooms().requestRoomList();
}

void InitNotification::onRoomListUpdated(const std::vector<RoomListing>& rooms) {
    const auto& nom = state<InitNotificationState>().nomZoneFromOneSignal;
    // Lists can keep arriving while a join is pending; joining_ keeps a later one from asking
    // twice. If no listing matches, the name stays set and the next list is searched too.
    if (joining_ || nom.empty()) return;
    for (const auto& listing : rooms) {
        if (listing.name != nom) continue;
        auto& settings = engine().settings();
        // Saved before joining, because onJoinedRoom reads the variant back from the settings. A
        // listing without "ph" or "pb" stores 0 for that layout.
        settings.setString(keys::modeNotification, enTexte(propriete(listing.properties, "m")));
        settings.setInt(keys::planHumainMap, enEntier(propriete(listing.properties, "ph")));
        settings.setInt(keys::planBotMap, enEntier(propriete(listing.properties, "pb")));
        joining_ = true;
        // Join only: a room gone since the list was sent must not be made again by the defender, who would
        // then hold it as its attacker and win the zone without paying.
        engine().rooms().joinRoom(listing.name);
        return;
    }
}

void InitNotification::onJoinedRoom() {
    // A room joined at another screen's request leaves joining_ false, and the match settings are
    // then untouched.
    if (!joining_) return;
    auto& e = engine();
    auto& config = e.state<match::MatchConfig>();
    // Whatever this device launched last, this match is the defence of the zone attacked, in the attack's
    // variant.
    config.match = match::MatchSpec::mapDefence(e.state<InitNotificationState>().numZone);
    // Only the exact text "Avion" selects that mode; any other value, even an empty one, gives
    // NdiriNaMo.
    config.modeChoisi = e.settings().getString(keys::modeNotification) == "Avion" ? board::Mode::Avion
                                                                                   : board::Mode::NdiriNaMo;
    // Ends the search: the button stops turning and later lists are ignored.
    e.state<InitNotificationState>().nomZoneFromOneSignal.clear();
    loadScene(e, kSceneJeu);
}

void InitNotification::onJoinRoomFailed(const std::string&) {
    abandonner();
}

// The room filled up or went away meanwhile: the alert is dropped, as one whose room is gone.
void InitNotification::abandonner() {
    // A failed join that this component did not ask for must not drop an alert still being
    // searched.
    if (!joining_) return;
    joining_ = false;
    state<InitNotificationState>().nomZoneFromOneSignal.clear();
}

void ouvrirAlerteAttaque(Engine& engine, int numZone, const std::string& nomRoom) {
    auto& state = engine.state<InitNotificationState>();
    // Both values are set before the search starts, since chercherSalle returns at once on an
    // empty name. A newer alert overwrites one still in progress.
    state.nomZoneFromOneSignal = nomRoom;
    state.numZone = numZone;
    // One component follows the alerts: two would both join the room.
    const auto existants = engine.findComponents<InitNotification>();
    if (!existants.empty()) return existants.front()->chercherSalle();
    // No search call is needed here: the new component's start runs chercherSalle with the state
    // set above.
    engine.createObject("InitNotification").addComponent<InitNotification>();
}

} // namespace semailles::frontend
