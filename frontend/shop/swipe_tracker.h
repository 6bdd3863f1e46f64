#pragma once

#include "platform/engine/input.h"
#include "platform/engine/virtual_time.h"

#include <optional>

namespace semailles::frontend {

// Follows one finger across frames to tell a quick horizontal swipe: ended less than `maxSeconds` after
// it began, farther than `minDistance` pixels from where it began, more across than up or down.
class SwipeTracker {
  public:
    SwipeTracker(float minDistance, double maxSeconds) : minDistance_(minDistance), maxSeconds_(maxSeconds) {}

    // The horizontal distance of the swipe this frame's touches end, if they end one.
    std::optional<float> ending(const std::vector<platform::Touch>& touches, platform::Micros now) const;
    // Takes in this frame's touches.
    void follow(const std::vector<platform::Touch>& touches, platform::Micros now);

  private:
    float minDistance_;
    double maxSeconds_;
    bool armed_ = false;
    platform::Micros began_ = 0;
    platform::Vec2 from_{};
};

} // namespace semailles::frontend
