#pragma once

#include "platform/engine/component.h"

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

// The tutorial's opening "TutorielDebut": the sage's three texts, then the guided tour of the mode menu.
class GestionTexteSceneTutoDebut : public platform::Component {
  public:
    platform::Text* textComp = nullptr;
    platform::Text* textTapToContinue = nullptr;
    platform::GameObject* btnSuite = nullptr;
    platform::GameObject* animationFumee = nullptr;
    int indiceTexte = 0;

    void start() override;
    // The next button.
    void gestionBoutonTexteTuto();
    void desasactiverAnimation();

  private:
    void afficher(const char* key);
};

} // namespace semailles::frontend
