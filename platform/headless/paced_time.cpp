/*
 * Holds virtual time to a multiple of real time by keeping one pair of matching moments, the
 * anchor, and measuring both ways from it. The first wait sets the anchor, later waits sleep until
 * the computed moment, and falling too far behind moves it.
 */
#include "platform/headless/paced_time.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace semailles::platform {

Micros SteadyRealTime::now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyRealTime::sleepUntil(Micros moment) {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::microseconds(moment)));
}

// Rounds up so that a wait does not end early: at speed 3, a target 100 past the anchor is due 34
// after it, not 33.
Micros Pacing::dueAt(Micros target) const {
    return anchorReal_ +
           static_cast<Micros>(std::ceil(static_cast<double>(target - anchorVirtual_) / speed_));
}

void Pacing::anchor(Micros target) {
    anchored_ = true;
    anchorReal_ = real_.now();
    anchorVirtual_ = target;
}

void Pacing::waitUntil(Micros target) {
    if (!anchored_) {
        anchor(target);
        return;
    }
    const Micros due = dueAt(target);
    const Micros now = real_.now();
    if (now < due) {
        real_.sleepUntil(due);
        return;
    }
    // A target due at 100'000 but asked for at 150'000 moves the real anchor to 130'000, so the
    // game still has 20'000 to catch up.
    if (now - due > kCatchUp) {
        // Behind by more than may be caught up: the time lost is given up.
        anchorReal_ = now - kCatchUp;
        anchorVirtual_ = target;
    }
}

Micros Pacing::reachable() {
    if (!anchored_) return kNever;
    return anchorVirtual_ + static_cast<Micros>(static_cast<double>(real_.now() - anchorReal_) * speed_);
}

} // namespace semailles::platform
