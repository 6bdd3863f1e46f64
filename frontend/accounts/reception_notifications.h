#pragma once

#include "online/backend_client.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <functional>
#include <memory>
#include <string>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// What opening an attack alert does: join the attack room of its "nomRoom". Filled by the map's
// attacks; none: an opened alert does nothing.
struct OuvertureAlerte {
    std::function<void(const std::string& nomRoom)> rejoindreSalleAttaque;
};

// Puts the receiver on a persistent object of its own, placed as a screen root is.
void ajouterReceptionNotifications(platform::Engine& engine);

// On a persistent object: every few seconds asks the backend for this device's notifications and
// shows each in the game for a while, in the player's language, and on the desktop too while the
// window is not in front. Opening one (a tap) goes where it
// says: an attack alert to its attack room, a friend's to the friend screen.
class ReceptionNotifications : public platform::Component {
  public:
    static constexpr double kIntervalle = 10; // seconds of real time between two asks
    static constexpr double kDuree = 8;       // seconds a notification stays shown

    void start() override;

    // Opens the notification shown now.
    void ouvrir();

  private:
    platform::Routine demander();
    platform::Routine montrer(std::string payload);

    std::unique_ptr<online::BackendClient> backend_;
    platform::GameObject* bandeau_ = nullptr;
    std::string affichee_; // the payload shown, empty when none
};

} // namespace semailles::frontend
