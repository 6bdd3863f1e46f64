#pragma once

#include "platform/engine/component.h"
#include "platform/services/rooms.h"

#include <string>

namespace semailles::frontend {

// Process-wide: the attack room named by the alert the player opened.
struct InitNotificationState {
    std::string nomZoneFromOneSignal;
    int numZone = 0;
};

// A defender's way into an attack room: connected to the multiplayer service, it looks for the room
// named by the opened alert in the lobby's list, takes the attack's variant and layouts from it, joins
// it and loads the match scene. A room that is gone is ignored.
class InitNotification : public platform::Component, private platform::RoomsListener {
  public:
    static constexpr const char* kGameVersion = "0.1";

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void onConnected() override;
    void onJoinedLobby() override;
    void onRoomListUpdated(const std::vector<platform::RoomListing>& rooms) override;
    void onJoinedRoom() override;

    bool listening_ = false;
    bool joining_ = false;
};

// The seam the push service calls when the player opens an attack alert: its "numZone" and "nomRoom".
// The alert is followed from the screen the game shows.
void ouvrirAlerteAttaque(platform::Engine& engine, int numZone, const std::string& nomRoom);

} // namespace semailles::frontend
