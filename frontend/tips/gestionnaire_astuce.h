#pragma once

#include "platform/engine/component.h"

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class KeyedText;

// A floating tip that may show when its screen starts: tips 0 to 22 in order, at most one a
// start, each kept until the player confirms it; never over the rating prompt or before the
// first-run introduction is done.
class GestionnaireAstuce : public platform::Component {
  public:
    platform::GameObject* panelAstuce = nullptr;
    KeyedText* textTitre = nullptr;
    KeyedText* textAstuce = nullptr;
    KeyedText* textBouton = nullptr;

    void start() override;
    void suivant();

    static constexpr int nbMax = 24;
};

} // namespace semailles::frontend
