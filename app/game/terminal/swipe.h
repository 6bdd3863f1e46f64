#pragma once

#include "platform/engine/input.h"

namespace semailles::app {

// A quick horizontal swipe across the lower middle of the screen, clear of the controls: what a finger
// does to turn a carousel. `left` moves the finger to the left.
inline void queueSwipe(platform::Input& input, bool left) {
    constexpr platform::Vec2 from{640, 590};
    constexpr float distance = 200;
    const platform::Vec2 to{from.x + (left ? -distance : distance), from.y};
    input.queueTouch({0, platform::TouchPhase::Began, from, 1});
    input.queueTouch({0, platform::TouchPhase::Ended, to, 1});
}

} // namespace semailles::app
