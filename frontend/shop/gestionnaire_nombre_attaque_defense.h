#pragma once

#include "frontend/shop/sliding_panel.h"
#include "platform/engine/component.h"

namespace semailles::platform {
class Text;
}

namespace semailles::frontend {

class KeyedText;

// The hub's attack points: their label, their regeneration while the hub is shown, the remaining time
// until the next point, and the panel that explains the wait.
class GestionnaireNombreAttaqueDefense : public platform::Component {
  public:
    // Set by the scene.
    platform::Text* textKpa = nullptr; // the points
    KeyedText* textKpaTitre = nullptr; // their caption
    platform::Text* textTempsRestant = nullptr;
    SlidingPanel panelNbHeureAttente;

    void start() override;
    void update() override;
    // The label shows minutes: once a second is soon enough to look at the clock again.
    platform::Micros updateDue() const override;

    void afficherPanelNbHeureAttente();
    void cacherPanelNbHeureAttente();

  private:
    void afficherPoints(int points);
    platform::Micros lastLook_ = 0;
    platform::RoutineId hiding_{};
};

} // namespace semailles::frontend
