/*
 * Converts between calendar fields and a count of seconds, so that moving the clock carries over
 * minutes, days, months and leap years.
 */
#include "platform/headless/fixed_clock.h"

namespace semailles::platform {

namespace {
std::chrono::sys_seconds asSeconds(const LocalDateTime& t) {
    using namespace std::chrono;
    sys_days day = year{t.date.year} / month{static_cast<unsigned>(t.date.month)} / std::chrono::day{static_cast<unsigned>(t.date.day)};
    return day + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}
} // namespace

// The headless clock lives in UTC: local time and universal time are the same.
std::chrono::system_clock::time_point FixedClock::utcNow() const { return asSeconds(local_); }

void FixedClock::advanceSeconds(long long seconds) {
    using namespace std::chrono;
    // 23:59:50 on 31 December plus 15 seconds gives 00:00:05 on 1 January.
    sys_seconds t = asSeconds(local_) + std::chrono::seconds{seconds};
    // floor rounds to the earlier day even for negative steps, which keeps t - day within one day.
    sys_days day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss<std::chrono::seconds> hms{t - day};
    local_ = {{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))},
              int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count())};
}

} // namespace semailles::platform
