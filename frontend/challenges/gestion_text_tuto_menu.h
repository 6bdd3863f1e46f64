#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

// "TutorielPart1": the guided tour of the mode menu, one control at a time, ending on the guided match.
class GestionTextTutoPart1 : public platform::Component {
  public:
    platform::Text* textComp = nullptr;
    platform::Text* textTapToContinue = nullptr;
    platform::GameObject* btnSuite = nullptr;
    platform::GameObject* bubble2 = nullptr;
    platform::GameObject* panelStrategieEtAutres = nullptr;
    platform::GameObject* btnOnline = nullptr;
    platform::GameObject* btnAleatoire = nullptr;
    platform::GameObject* btnWithFriend = nullptr;
    platform::GameObject* btnOffline = nullptr;
    platform::GameObject* btnSeul = nullptr;
    platform::GameObject* btnAdeux = nullptr;
    platform::GameObject* btnStratDeBase = nullptr;
    platform::GameObject* btnStratN1 = nullptr;
    platform::GameObject* btnStratN2 = nullptr;
    platform::GameObject* btnStratPerso = nullptr;
    platform::GameObject* btnModeAvion = nullptr;
    platform::GameObject* btnModeNdiriNdaMo = nullptr;
    platform::GameObject* animationFumee = nullptr;
    platform::GameObject* fleche = nullptr;
    double tempsAttente = 0.4;
    int indiceTexte = 0;

    void start() override;
    // The next button, and the menu's buttons the tour asks for.
    void gestionBoutonTexteTuto();
    // Points the arrow at the control to touch.
    void animerFleche();
    void desasactiverAnimation();

  private:
    // A text, after the tour's pause; `bouton` is enabled once it has been read.
    platform::Routine afficherApres(double attente, const char* key, platform::GameObject* bouton);
    void activer(platform::GameObject* bouton, bool actif);
    bool lecture_ = false; // a text is on its way or being read: the step is not over
};

} // namespace semailles::frontend
