#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/rooms.h"

#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The rematch: both phones leave the finished match's room and meet again in a room named after the red
// player, the blue phone 5 s after the red one so that the red phone has made it.
class TransitionOnline final : public platform::Component, private platform::RoomsListener {
  public:
    static constexpr double kAttenteBleu = 5;

    void start() override;
    void onDestroy() override;

  private:
    void onJoinedLobby() override;
    void onJoinedRoom() override;
    platform::Routine rejoindre(double attente);

    std::string nomRouge_;
};

// Registers the scene "TransitionOnline".
void registerTransitionOnlineScene(platform::Engine& engine);

} // namespace semailles::frontend
