/*
 * Writes dates and times as the text kept in the settings, reads that text back, and turns local
 * times into seconds that can be subtracted. The parser eats the text from the front, one number
 * and its separator at a time, so its calls must follow the order of the written fields.
 */
#include "progress/economy/date_time_text.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace semailles::progress {

std::string shortDateText(platform::CalendarDate date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

std::string dateTimeText(const platform::LocalDateTime& at) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", at.date.day, at.date.month, at.date.year,
                  at.hour, at.minute, at.second);
    return text;
}

namespace {

// Reads a number up to `stop` (or to the end when stop is 0) and moves past it.
std::optional<int> number(std::string_view& text, char stop) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Fails on a missing number and on one too large for int; from_chars skips no leading spaces.
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (stop) {
        if (text.empty() || text.front() != stop) return std::nullopt;
        text.remove_prefix(1);
    }
    return value;
}

} // namespace

std::optional<platform::LocalDateTime> parseDateTimeText(std::string_view text) {
    const auto day = number(text, '/');
    const auto month = number(text, '/');
    const auto year = number(text, ' ');
    const auto hour = number(text, ':');
    const auto minute = number(text, ':');
    const auto second = number(text, 0);
    // A failed field leaves the later ones reading from the wrong place, but one missing value
    // rejects the whole text, as does anything left after the seconds.
    if (!day || !month || !year || !hour || !minute || !second || !text.empty()) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                          std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*day))};
    // ok() checks the day against its month and year: 29/2/2028 passes, 29/2/2027 does not.
    if (!ymd.ok() || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59 || *second < 0 || *second > 59)
        return std::nullopt;
    return platform::LocalDateTime{{*year, *month, *day}, *hour, *minute, *second};
}

std::int64_t secondsSinceEpoch(const platform::LocalDateTime& at) {
    using namespace std::chrono;
    const sys_days days{year_month_day{year(at.date.year), month(static_cast<unsigned>(at.date.month)),
                                       day(static_cast<unsigned>(at.date.day))}};
    // 2 January 1970 at 01:00:00 gives 86400 + 3600 = 90000.
    return days.time_since_epoch().count() * 86400LL + at.hour * 3600LL + at.minute * 60LL + at.second;
}

} // namespace semailles::progress
