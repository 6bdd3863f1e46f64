#pragma once

#include <cstdint>
#include <string>

namespace semailles::progress {

// A signed length of time in whole seconds, read by its components as a calendar span is: days, then
// hours (-23 to 23) and minutes (-59 to 59) within the day, each with the span's sign.
struct TimeSpan {
    std::int64_t totalSeconds = 0;

    int days() const { return static_cast<int>(totalSeconds / 86400); }
    int hours() const { return static_cast<int>(totalSeconds / 3600 % 24); }
    int minutes() const { return static_cast<int>(totalSeconds / 60 % 60); }
    int seconds() const { return static_cast<int>(totalSeconds % 60); }
    // "[-][d.]hh:mm:ss": "-01:20:00", "00:40:00", "1.02:00:00".
    std::string text() const;
};

} // namespace semailles::progress
