#pragma once

#include "platform/services/clock.h"

#include <string>

namespace semailles::frontend {

// A calendar date as the stored short date text, day/month/year: "17/12/2026".
inline std::string shortDate(platform::CalendarDate date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

} // namespace semailles::frontend
