#pragma once

#include "platform/headless/headless_driver.h"

#include <chrono>
#include <functional>
#include <thread>

namespace semailles::app::testing {

// Two engines' virtual time moves on together, with a moment of real time for the sockets, until the
// condition holds or `timeout` virtual seconds have passed; `pause` is the real time given to each 0.05 s.
inline bool ensemble(platform::HeadlessDriver& a, platform::HeadlessDriver& b,
                     const std::function<bool()>& condition, double timeout,
                     std::chrono::microseconds pause = std::chrono::microseconds(200)) {
    for (double t = 0; t < timeout; t += 0.05) {
        if (condition()) return true;
        a.advance(0.05);
        b.advance(0.05);
        std::this_thread::sleep_for(pause);
    }
    return condition();
}

} // namespace semailles::app::testing
