/*
 * Leads a player from an opened attack alert into the attacker's room. ouvrirAlerteAttaque()
 * stores the room name and zone, then creates the component, whose start() enters the chain of
 * connection, lobby and room list at the point the service has reached. Each callback asks for the
 * next step until the named room appears in a list. Joining it sets up the match state and loads
 * the match scene.
 */
#include "frontend/map/init_notification.h"

#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "match/seams/online_match.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

// Integers become decimal text, and a value of any other kind gives an empty string.
std::string enTexte(const RoomValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
    return {};
}

// Anything but an integer gives 0, even text made of digits.
int enEntier(const RoomValue& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value)) return static_cast<int>(*n);
    return 0;
}

RoomValue propriete(const RoomProperties& properties, const std::string& key) {
    const auto found = properties.find(key);
    return found == properties.end() ? RoomValue{} : found->second;
}

} // namespace

void InitNotification::awake() {
    engine().state<match::OnlineState>().attaqueEnReseau = false;
    // Registered in awake() so that the component is already listening when start() makes its
    // first request.
    engine().rooms().addListener(*this);
    listening_ = true;
}

void InitNotification::onDestroy() {
    // The service must not keep calling a listener that has been destroyed.
    if (listening_) engine().rooms().removeListener(*this);
    listening_ = false;
}

void InitNotification::start() {
    auto& rooms = engine().rooms();
    if (engine().state<InitNotificationState>().nomZoneFromOneSignal.empty()) return;
    // When disconnected, the callbacks do the rest: onConnected() joins the lobby and
    // onJoinedLobby() asks for the list. In the lobby already, only the list is missing.
    if (rooms.state() == RoomsState::Disconnected) {
        // The alert reached this phone through its push id: it names the player who has no games-service
        // name.
        auto& settings = engine().settings();
        std::string nom = settings.getString(keys::pseudoJoueurFromGoogle);
        if (nom.empty()) nom = settings.getString(keys::idOneSignalJoueur);
        rooms.connect(kGameVersion, nom, nom);
    } else if (rooms.inLobby()) {
        rooms.requestRoomList();
    } else {
        rooms.joinLobby();
    }
}

void InitNotification::onConnected() {
    engine().rooms().joinLobby();
}

void InitNotification::onJoinedLobby() {
    engine().rooms().requestRoomList();
}

void InitNotification::onRoomListUpdated(const std::vector<RoomListing>& rooms) {
    const auto& nom = engine().state<InitNotificationState>().nomZoneFromOneSignal;
    // Lists can arrive more than once; after the first match joining_ keeps a later one from
    // sending a second join.
    if (joining_ || nom.empty()) return;
    for (const auto& listing : rooms) {
        if (listing.name != nom) continue;
        auto& settings = engine().settings();
        // Copied from the listing before the join, so the settings are in place when
        // onJoinedRoom() loads the match scene.
        settings.setString(keys::modeNotification, enTexte(propriete(listing.properties, "m")));
        settings.setInt(keys::planHumainMap, enEntier(propriete(listing.properties, "ph")));
        settings.setInt(keys::planBotMap, enEntier(propriete(listing.properties, "pb")));
        // The room is described in full because joinOrCreateRoom() may have to create it.
        RoomCreation salle;
        salle.name = listing.name;
        salle.maxPlayers = 2;
        salle.visible = true;
        salle.publishUserIds = true;
        salle.properties = listing.properties;
        salle.lobbyProperties = {"m", "ph", "pb", "r"};
        joining_ = true;
        engine().rooms().joinOrCreateRoom(salle);
        return;
    }
}

void InitNotification::onJoinedRoom() {
    // Ignores a room joined for another reason than this alert.
    if (!joining_) return;
    auto& e = engine();
    auto& config = e.state<match::MatchConfig>();
    config.isOnline = config.isRandom = config.isModeMap = true;
    config.isSinglePlayer = false;
    // The defender's victory is booked for the zone attacked.
    e.state<match::MapMatch>().numZone = e.state<InitNotificationState>().numZone;
    // Once the name is cleared, a component created later without a new alert stops at the first
    // test of start().
    e.state<InitNotificationState>().nomZoneFromOneSignal.clear();
    loadScene(e, kSceneJeu);
}

void ouvrirAlerteAttaque(Engine& engine, int numZone, const std::string& nomRoom) {
    // The state is filled before the component exists, because start() gives up on an empty room
    // name.
    auto& state = engine.state<InitNotificationState>();
    state.nomZoneFromOneSignal = nomRoom;
    state.numZone = numZone;
    engine.createObject("InitNotification").addComponent<InitNotification>();
}

} // namespace semailles::frontend
