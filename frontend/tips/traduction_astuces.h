#pragma once

#include "platform/engine/component.h"

namespace semailles::platform {
class Text;
}

namespace semailles::frontend {

class KeyedText;

// The tips screen: pages through the 24 tips, and counts its visits.
class TraductionAstuces : public platform::Component {
  public:
    KeyedText* textAstuce = nullptr;
    platform::Text* textCompteur = nullptr;

    void start() override;
    void gestionNext(int btnSens);
    int index() const { return index_; }

    static constexpr int nbMax = 24;

  private:
    void showTip();
    int index_ = 0;
};

} // namespace semailles::frontend
