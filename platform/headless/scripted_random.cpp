/*
 * Answers a draw from a queue of prepared values, one queue for integers and one for floats, and
 * turns to the fallback generator when that queue is empty.
 */
#include "platform/headless/scripted_random.h"

#include <algorithm>

namespace semailles::platform {

int ScriptedRandom::range(int minInclusive, int maxExclusive) {
    if (ints_.empty()) return fallback_.range(minInclusive, maxExclusive);
    int v = ints_.front();
    ints_.pop_front();
    // An empty range would give std::clamp crossed bounds; the queued value is used up all the
    // same.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

float ScriptedRandom::rangeFloat(float minInclusive, float maxInclusive) {
    if (floats_.empty()) return fallback_.rangeFloat(minInclusive, maxInclusive);
    float v = floats_.front();
    floats_.pop_front();
    return std::clamp(v, minInclusive, maxInclusive);
}

} // namespace semailles::platform
