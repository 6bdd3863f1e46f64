/*
 * Plain calendar values and the clock interface that supplies them.
 */
#pragma once

#include <chrono>

namespace semailles::platform {

struct CalendarDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    // Compares members in declaration order: year, month, day must stay so for earlier dates to
    // sort first.
    auto operator<=>(const CalendarDate&) const = default;
};

struct LocalDateTime {
    CalendarDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const LocalDateTime&) const = default;
};

// Wall-clock time. Injected so that tests fix today's date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point utcNow() const = 0;
    virtual LocalDateTime localNow() const = 0;
    // Taken from localNow(), so the day changes at local midnight, not UTC.
    CalendarDate today() const { return localNow().date; }
};

} // namespace semailles::platform
