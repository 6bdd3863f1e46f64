#pragma once

#include "platform/services/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::progress {

// A calendar date as stored in the settings, day/month/year: "23/12/2026".
std::string shortDateText(platform::CalendarDate date);
// A local date and time as stored in the settings, day/month/year then the time: "23/12/2026 09:05:00".
std::string dateTimeText(const platform::LocalDateTime& at);
// The stored text read back; none when it is not one.
std::optional<platform::LocalDateTime> parseDateTimeText(std::string_view text);

// Seconds from 1 January 1970 at midnight, reading local time as it stands (no time zone).
std::int64_t secondsSinceEpoch(const platform::LocalDateTime& at);

} // namespace semailles::progress
