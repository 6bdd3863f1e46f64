#pragma once

#include "platform/engine/component.h"

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class GestionJoueur;

// The account screen's panels and the pre-filled login: when the device has a profile, its name
// shows as the login placeholder and a login with both inputs left empty uses the name and the
// credential the profile keeps, never shown.
class GestionForm : public platform::Component {
  public:
    GestionJoueur* joueur = nullptr;
    platform::GameObject* textPseudo = nullptr;
    platform::GameObject* textPassword = nullptr;
    platform::GameObject* inputFieldLogIn = nullptr;
    platform::GameObject* inputFieldCreationCompte = nullptr;
    platform::GameObject* panelPays = nullptr;

    void start() override;

    void afficherFormNouveauCompte();
    void afficherLogin();
    void afficherPanelPays();
};

} // namespace semailles::frontend
