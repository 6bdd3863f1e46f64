#pragma once

#include "platform/services/clock.h"

namespace semailles::platform {

// A clock that shows the time a test sets, and moves only when told.
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalDateTime local = {{2026, 12, 23}, 12, 0, 0}) : local_(local) {}

    std::chrono::system_clock::time_point utcNow() const override;
    LocalDateTime localNow() const override { return local_; }
    void set(LocalDateTime local) { local_ = local; }
    void advanceSeconds(long long seconds);

private:
    LocalDateTime local_;
};

} // namespace semailles::platform
