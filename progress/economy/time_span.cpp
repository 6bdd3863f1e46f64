/*
 * Formats a span from its components, each cut toward zero.
 */
#include "progress/economy/time_span.h"

#include <cstdio>
#include <cstdlib>

namespace semailles::progress {

std::string TimeSpan::text() const {
    // The sign is taken from the total, because hours() is 0 for -2400 seconds, which must still
    // read "-00:40:00".
    const bool negative = totalSeconds < 0;
    const int d = std::abs(days()), h = std::abs(hours()), m = std::abs(minutes()), s = std::abs(seconds());
    char out[48];
    if (d > 0)
        std::snprintf(out, sizeof out, "%s%d.%02d:%02d:%02d", negative ? "-" : "", d, h, m, s);
    else
        std::snprintf(out, sizeof out, "%s%02d:%02d:%02d", negative ? "-" : "", h, m, s);
    return out;
}

} // namespace semailles::progress
