#pragma once

#include "platform/engine/component.h"

namespace semailles::frontend {

// The main menu's quit question.
class GestionMenuAutresMethodes : public platform::Component {
  public:
    platform::GameObject* panelQuitter = nullptr;

    void Quit();
    void quitterOui();
    void quitterNon();
};

// The back key of the main menu asks the quit question; asked again, it ends the game.
class MenuBackKey : public platform::Component {
  public:
    explicit MenuBackKey(GestionMenuAutresMethodes& menu) : menu_(menu) {}
    void update() override;
    platform::Micros updateDue() const override { return platform::kNever; } // it reads only keys

  private:
    GestionMenuAutresMethodes& menu_;
};

} // namespace semailles::frontend
