#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/rooms.h"

#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The rematch: both phones leave the finished match's room and meet again in the room the room service
// made for them, the blue phone 5 s after the red one so that the red phone comes in first and plays red
// again. A phone that cannot get in, or is not in within kAttenteSalle, goes back to the mode menu.
class TransitionOnline final : public platform::Component, private platform::RoomsListener {
  public:
    static constexpr double kAttenteBleu = 5;
    static constexpr double kAttenteSalle = 20;

    void start() override;
    void onDestroy() override;

  private:
    void onJoinedLobby() override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(const std::string& reason) override;
    platform::Routine rejoindre(double attente);

    std::string salle_;
};

// Registers the scene "TransitionOnline".
void registerTransitionOnlineScene(platform::Engine& engine);

} // namespace semailles::frontend
