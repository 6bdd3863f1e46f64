#pragma once

#include "platform/engine/component.h"

#include <array>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class KeyedText;

// The challenge menu "ChallengeMenu": a finished challenge opens the next, the last three start once bought,
// and the sage's panel shows a challenge's rules or why it cannot start yet.
class GestionnaireMenuChallenge : public platform::Component {
  public:
    // Challenges 2 to 6, at index 0 to 4: the picture coloured once open, the start and information buttons.
    std::array<platform::GameObject*, 5> couleurChallenge{};
    std::array<platform::GameObject*, 5> btnToActivateChallenge{};
    std::array<platform::GameObject*, 5> btnInfoChallenge{};
    std::array<platform::GameObject*, 5> verrouChallenge{}; // the padlock where the buttons will be
    platform::GameObject* panelFondSage = nullptr;
    platform::GameObject* panelTexteSage = nullptr;
    KeyedText* texteSage = nullptr;

    void start() override;

    // Opens the successors of the finished challenges.
    void initBtnChallenge();
    // Challenge n (1 to 6): started, or for the last three the notice shown until it is bought.
    void lancerChallenge(int n);
    void afficherInfoChallenge(int n);
    void cacherPanelText();

  private:
    void afficherTexte(const char* key);
};

} // namespace semailles::frontend
