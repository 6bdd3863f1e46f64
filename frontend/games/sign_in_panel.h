#pragma once

#include "platform/services/games_service.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The game's own sign-in screen for the games service: a panel over the current screen that asks
// for the player's name, says why the last one did not do, and offers to give up. It goes with the
// screen under it: the back key is the screen's, which leaves it, panel and all.
class SignInPanel final : public platform::SignInPrompt {
  public:
    static constexpr const char* kObject = "PanelConnexionJeux";
    explicit SignInPanel(platform::Engine& engine) : engine_(engine) {}
    void askName(Problem problem, std::function<void(std::optional<std::string>)> answer) override;

  private:
    platform::Engine& engine_;
};

} // namespace semailles::frontend
