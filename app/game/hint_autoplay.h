#pragma once

#include "app/game/script/lookahead.h"
#include "board/hole.h"
#include "platform/engine/component.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Plays the player's side of every match (the bottom one, the blue player's online) by the hint, touching its hole as a player would: for
// pictures of a match in progress or at its end without anyone at the board. Given a depth, it plays
// a lookahead of that many plies instead, a stronger player than the hint.
class HintAutoplay final : public platform::Component {
  public:
    static constexpr int kHintsDepth = 0;
    // Plies searched, or kHintsDepth for the hint's own choice.
    int depth = kHintsDepth;

    void update() override;
    platform::Micros updateDue() const override;

  private:
    static constexpr platform::Micros kTouchLost = 1'000'000; // a touch not taken by then is touched again

    bool inMatch() const;
    board::HoleCoord chosenMove();
    BoardSwap swapStillArmed() const;
    ChallengeRule challengeRule() const;

    bool touched_ = false; // a hole was touched and the game has not taken it yet
    platform::Micros touchedAt_ = 0;
};

void startHintAutoplay(platform::Engine& engine);
// Switches the autoplay on (starting it on first use) or off; on, it plays at the given depth.
void setHintAutoplay(platform::Engine& engine, bool on, int depth = HintAutoplay::kHintsDepth);

} // namespace semailles::app
