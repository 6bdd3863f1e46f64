#pragma once

#include <cmath>
#include <cstdint>

namespace semailles::platform {

// Engine time in whole microseconds: sums stay exact, so a wait of 0.4 s started at 1.0 s
// resumes at exactly 1.4 s however the frames fall.
using Micros = std::int64_t;

// A moment that never comes: what has nothing to wait for is due then.
inline constexpr Micros kNever = INT64_MAX;

constexpr Micros toMicros(double seconds) { return static_cast<Micros>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5)); }
constexpr double toSeconds(Micros t) { return static_cast<double>(t) / 1e6; }

} // namespace semailles::platform
