#pragma once

#include "platform/engine/component.h"

#include <array>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class KeyedText;

// The challenges' characters: each tells its challenge's rules in its own panel, game time standing still
// while it is open.
class GestionnaireBtnChallenge : public platform::Component {
  public:
    // Challenge n at index n - 1: panelJeuneHomme, panelJeuneSoldat, panelJeuneGriot, panelJeuneMarchand,
    // panelJeuneMechant, panelJeuneSage, and the label in each.
    std::array<platform::GameObject*, 6> panels{};
    std::array<KeyedText*, 6> textInfoChallenge{};

    void afficherInfoChallenge(int n);
    void cacherInfo(int n);
    // Leaving the screen with a panel open leaves game time running again.
    void onDestroy() override;
};

} // namespace semailles::frontend
