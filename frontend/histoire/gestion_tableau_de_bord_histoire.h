#pragma once

#include "board/plan.h"
#include "platform/engine/component.h"

#include <array>
#include <string_view>

namespace semailles::platform {
class GameObject;
class Text;
} // namespace semailles::platform

namespace semailles::frontend {

// One boss on the story dashboard: what opens it, what must be bought, and its screen elements.
struct BossDuTableau {
    board::Plan plan;
    std::string_view cleOuverture;    // the flag of the previous boss's win; empty: open from the start
    std::string_view cleAchat;        // the shop's purchase key; empty: nothing to buy
    std::string_view clePresentation; // stored once the presentation panel has been opened
    std::string_view cleBlocage;      // the notice shown while it waits to be bought
    platform::GameObject* boutonJeu = nullptr;
    platform::GameObject* boutonInfo = nullptr;
    platform::GameObject* panelInfo = nullptr;
    platform::GameObject* portrait = nullptr; // none for the general, who is always shown
    std::array<platform::GameObject*, 2> badges{};
    bool isBtnInfoClick = false;
};

// The story dashboard "TableauDeBordHistoire": the bosses in their order, each played once its presentation
// has been read, the merchant and the final boss once bought, and the greeting at the end of the story.
class GestionTableauDeBordHistoire : public platform::Component {
  public:
    enum : int { Soldat, Griot, Marchand, BigBoss };

    std::array<BossDuTableau, 4> boss;
    platform::GameObject* colorInfoNiv1 = nullptr;
    platform::GameObject* colorInfoNiv2 = nullptr;
    platform::GameObject* btnInfo1 = nullptr;
    platform::GameObject* btnInfo2 = nullptr;
    platform::GameObject* infoBlocage = nullptr;
    platform::Text* textInfoBlocage = nullptr;
    platform::GameObject* panelRacinePero = nullptr;
    platform::Text* textFin = nullptr;
    platform::Text* btnRetourAuMenuText = nullptr;

    GestionTableauDeBordHistoire();

    void start() override;

    void gestionActiverPartieAjouer();
    // The presentation buttons.
    void gestionInfo(int index);
    // The play buttons: the boss's match as the story configures it.
    void launchPartie(int index);
    void fermerFin();

  private:
    bool ouvert(const BossDuTableau& b) const;
    bool achete(const BossDuTableau& b) const;
    // Open, bought where it must be, and its presentation read.
    bool jouable(const BossDuTableau& b) const;
    void activer(platform::GameObject* bouton, bool actif) const;
};

} // namespace semailles::frontend
