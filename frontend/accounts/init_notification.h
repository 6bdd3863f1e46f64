#pragma once

#include "platform/engine/component.h"
#include "platform/services/rooms.h"
#include "platform/services/settings_store.h"

#include <string>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// Process-wide: the attack room named by the alert the player opened, and the zone it attacks.
struct InitNotificationState {
    std::string nomZoneFromOneSignal;
    int numZone = 0;
};

// Keeps the ids the push service reports for this device: each only when none is stored yet, so
// that ids reported again, even with new values, never replace the stored ones.
void IdsAvailable(platform::SettingsStore& settings, const std::string& userID, const std::string& pushToken);

// On the start scene: a fresh start (no "testNotif"), the games service readied, this device's push ids,
// and a defender's way into an attack room. Once an alert has been opened, it connects to the multiplayer
// service, looks for the room named by the alert in the lobby's list, takes the attack's variant and
// layouts from it, joins it and loads the match scene as the zone's defence; a room that is gone is
// ignored. While the alert's room is looked for, the options button turns.
class InitNotification : public platform::Component, private platform::RoomsListener {
  public:
    static constexpr float kVitesseOptions = 150; // degrees a second

    platform::GameObject* boutonOptions = nullptr; // set by the start scene's builder

    void awake() override;
    void start() override;
    void update() override;
    platform::Micros updateDue() const override;
    void onDestroy() override;

    // An alert has been opened (again): look for its room.
    void chercherSalle();

  private:
    // An opened alert's room is being looked for.
    bool chercheLaSalle() const;
    void demanderIds();
    void onConnected() override;
    void onJoinedLobby() override;
    void onRoomListUpdated(const std::vector<platform::RoomListing>& rooms) override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(const std::string& reason) override;
    void abandonner();

    bool listening_ = false;
    bool joining_ = false;
};

// The seam the push service calls when the player opens an attack alert: its "numZone" and "nomRoom".
// The alert is followed from the screen the game shows, by its component when it has one.
void ouvrirAlerteAttaque(platform::Engine& engine, int numZone, const std::string& nomRoom);

} // namespace semailles::frontend
