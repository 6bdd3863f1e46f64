#pragma once

#include <string>

#include "platform/engine/component.h"

namespace semailles::platform {
class GameObject;
}

namespace semailles::match {

// The pause menu and the replay panel's buttons, each given the panel it acts on.
class GestionBoutons : public platform::Component {
public:
    // The back key.
    void update() override;
    platform::Micros updateDue() const override { return platform::kNever; } // input only
    // Closes the panel open on top (the rules, a confirmation, the pause menu), else opens the pause menu;
    // nothing while the match is leaving or over.
    void retour();

    void ActiverMenuPause(platform::GameObject& panel);
    void Restart(platform::GameObject& panel);
    void Resume(platform::GameObject& panel);
    void Exit(platform::GameObject& panel);
    void No(platform::GameObject& panel);
    // Leaves the match for the map, or a story match for the story's dashboard.
    void Yes();
    // The restart confirmation: the same match from its start.
    void RecommencerPartie();
    void afficherPanelTutoRapide();
    void cacherPanelTutoRapide();
    // The replay panel: yes plays again with the same configuration, no returns to the map.
    void Rejouer();
    void NePasRejouer();

private:
    std::string sceneDeSortie();
};

} // namespace semailles::match
