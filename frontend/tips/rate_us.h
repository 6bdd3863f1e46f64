#pragma once

#include "platform/engine/component.h"

namespace semailles::frontend {

// Every sixth start of its screen, asks the player to rate the game in the store, until they
// have rated it or declined for good.
class RateUs : public platform::Component {
  public:
    void start() override;

    // The pop-up's buttons, in order.
    static constexpr int kRate = 0, kDecline = 1, kRemind = 2;

  private:
    void closed(int button);
};

} // namespace semailles::frontend
