#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

#include <array>
#include <string>

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

class KeyedText;

// The hub's buttons and its first-run introduction: the sage, then an explanation box that
// visits the hub's buttons one by one.
class GestionnaireBouton : public platform::Component {
  public:
    // Set by the scene.
    platform::GameObject* fondSage = nullptr;           // the blocking background behind the sage
    platform::GameObject* sage = nullptr;               // the sage with its first words
    platform::GameObject* coucheTransparente = nullptr; // blocks the hub while the box explains
    platform::GameObject* panelExplication = nullptr;   // the explanation box
    KeyedText* textExplication = nullptr;
    platform::GameObject* btnSkipTuto = nullptr;
    platform::GameObject* btnEncyclopedie = nullptr;
    platform::GameObject* panelStats = nullptr; // the choice between achievements and leaderboards
    platform::Text* textGold = nullptr;
    platform::Text* textKpa = nullptr;
    // Where the box goes at steps 1 to 7.
    std::array<platform::GameObject*, 7> cibles{};

    void start() override;

    void lancerClassique();
    void lancerMagasin();
    void lancerEncyclopedie();
    void lancerHistoire();
    void lancerChallenge();
    // The stats panel's two buttons: sign in to the games service, then its leaderboards (after
    // posting the stored scores) or its achievements.
    void ouvrirStats();
    void fermerStats();
    void lancerScore();
    void lancerReussites();
    void presentationFaite();
    void skipTuto();

    int step() const { return step_; }
    bool running() const { return running_; }

  private:
    // 250 gold and the attack points, added once to what the player has.
    void giveStartingGift();
    void showPoints();
    void endIntroduction();
    platform::Routine countGold(int from, int target);

    int step_ = 0;
    bool running_ = true;
};

} // namespace semailles::frontend
