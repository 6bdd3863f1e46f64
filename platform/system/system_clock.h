#pragma once

#include "platform/services/clock.h"

namespace semailles::platform {

// The machine's clock and time zone.
class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point utcNow() const override;
    LocalDateTime localNow() const override;
};

} // namespace semailles::platform
