/*
 * Reads the system clock once per call; localNow() breaks that instant down into whole-second
 * local fields with localtime_r, which fills the caller's own struct.
 */
#include "platform/system/system_clock.h"

#include <ctime>

namespace semailles::platform {

std::chrono::system_clock::time_point SystemClock::utcNow() const { return std::chrono::system_clock::now(); }

LocalDateTime SystemClock::localNow() const {
    std::time_t now = std::chrono::system_clock::to_time_t(utcNow());
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace semailles::platform
