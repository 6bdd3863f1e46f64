#pragma once

#include "match/config/match_kind.h"
#include "platform/engine/component.h"

#include <vector>

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// The mode menu "Niveau": offline or online, then one or two players, the layout and the
// variant; the match's MatchSpec is built from them when the variant is chosen, before the match scene loads.
class RechercheEnLigne;

class AutresNiveau : public platform::Component {
  public:
    RechercheEnLigne* enLigne = nullptr;         // the online half
    platform::GameObject* panelOnline = nullptr; // random opponent or friend
    platform::GameObject* panelOffline = nullptr;
    platform::GameObject* panelPlan = nullptr;
    platform::GameObject* panelMode = nullptr;
    std::vector<platform::GameObject*> typeButtons;    // offline, online
    std::vector<platform::GameObject*> offlineButtons; // one player, two players, Master
    std::vector<platform::GameObject*> planButtons;    // Base, 118, 28
    platform::GameObject* btnBackMenu = nullptr;       // to the hub, while only the first row shows
    platform::GameObject* btnBackPanel = nullptr;      // back to the first row

    void start() override;
    void update() override;
    platform::Micros updateDue() const override { return platform::kNever; } // it reads only keys

    void activerPanelOffOnLine(int i);
    void gestionBouttonOffline(int i);
    // Online: a random opponent (on to the layout and variant) or a friend (the entry check at once).
    void gestionRandomOrNot(bool random);
    void ActiverPanelMode(int plan);
    void ChoisirMode(int mode);
    void gestionBtnBackPanel();

  private:
    enum class Offline { OnePlayer, TwoPlayers, Master };
    // The match the buttons chosen so far make.
    match::MatchSpec specChoisie() const;
    // Master's entry: offered once opened, else locked with how to open it.
    void entreeMaitre();
    bool enLigneChoisi_ = false;
    Offline offline_ = Offline::OnePlayer;
};

// Marks the chosen button of a row (none when `chosen` is out of the row).
void tintRow(const std::vector<platform::GameObject*>& row, int chosen);

} // namespace semailles::frontend
