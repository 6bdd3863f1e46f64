#pragma once

#include "frontend/shop/sliding_panel.h"
#include "platform/engine/component.h"

namespace semailles::platform {
class Text;
}

namespace semailles::frontend {

class KeyedText;

// The shop's gold label and its more-coins panel, whose free-gold option plays a gold video.
class GestionCoins : public platform::Component {
  public:
    // Set by the scene.
    platform::Text* textGold = nullptr;
    SlidingPanel moreCoins;
    KeyedText* textFreeGoldTitre = nullptr;
    KeyedText* textFreeGoldTitre2 = nullptr;
    KeyedText* textNbFreeGold = nullptr;
    KeyedText* textBtnFreeGold = nullptr;

    void start() override;
    void afficherMoreCoins();
    void desactiverMoreCoins();
    void afficherOr();

  private:
    platform::RoutineId hiding_{};
};

} // namespace semailles::frontend
