/*
 * Refills a token bucket from the time passed since the last refill, then spends one token per
 * allowed message.
 */
#include "server/rooms/logic/rate_limiter.h"

#include <algorithm>

namespace semailles::rooms {

RateLimiter::RateLimiter(double perSecond, double burst, Clock::time_point now)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), tokens_(burst_), last_(now) {}

bool RateLimiter::allow(Clock::time_point now) {
    // A time not later than `last_` adds nothing.
    if (now > last_) {
        double elapsed = std::chrono::duration<double>(now - last_).count();
        tokens_ = std::min(burst_, tokens_ + elapsed * perSecond_);
        last_ = now;
    }
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
}

} // namespace semailles::rooms
