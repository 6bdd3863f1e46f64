/*
 * Recognises a swipe from the touches of successive frames. In a frame, ending() must be called
 * before follow() with the same touches, because follow() disarms the tracker on the touch that
 * ends.
 */
#include "frontend/shop/swipe_tracker.h"

#include <cmath>

namespace semailles::frontend {

using platform::TouchPhase;

std::optional<float> SwipeTracker::ending(const std::vector<platform::Touch>& touches,
                                          platform::Micros now) const {
    // Works on a copy, so asking changes nothing, yet a touch that begins and ends within one
    // frame's list is still seen.
    SwipeTracker seen = *this;
    for (const platform::Touch& touch : touches) {
        if (touch.phase == TouchPhase::Ended && seen.armed_) {
            const float dx = touch.position.x - seen.from_.x, dy = touch.position.y - seen.from_.y;
            const bool quick = now - seen.began_ < platform::toMicros(maxSeconds_);
            // The sign gives the direction: dx = -120 with dy = 30 is a swipe to the left and
            // returns -120.
            if (quick && std::hypot(dx, dy) > minDistance_ && std::abs(dx) > std::abs(dy)) return dx;
        }
        seen.follow({touch}, now);
    }
    return std::nullopt;
}

void SwipeTracker::follow(const std::vector<platform::Touch>& touches, platform::Micros now) {
    for (const platform::Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            armed_ = true;
            began_ = now;
            from_ = touch.position;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            armed_ = false;
        }
    }
}

} // namespace semailles::frontend
