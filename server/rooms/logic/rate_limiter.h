#pragma once

#include <chrono>

namespace semailles::rooms {

// A token bucket: `perSecond` messages a second on average, bursts up to `burst`.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double perSecond, double burst, Clock::time_point now);
    // False when the message is over the rate.
    bool allow(Clock::time_point now);

private:
    double perSecond_;
    double burst_;
    double tokens_;
    Clock::time_point last_;
};

} // namespace semailles::rooms
