#pragma once

#include "platform/engine/component.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Plays the bottom side of every match by the hint, touching its hole as a player would: for
// pictures of a match in progress or at its end without anyone at the board.
class HintAutoplay final : public platform::Component {
  public:
    void update() override;
    platform::Micros updateDue() const override;

private:
    bool inMatch() const;
    bool touched_ = false; // a hole was touched and the game has not taken it yet
};

void startHintAutoplay(platform::Engine& engine);
// Switches the autoplay on (starting it on first use) or off.
void setHintAutoplay(platform::Engine& engine, bool on);

} // namespace semailles::app
