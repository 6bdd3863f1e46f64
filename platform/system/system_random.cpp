/*
 * Draws from the one engine the object holds, so each draw moves the sequence on for both methods.
 * Empty or reversed bounds return the minimum without a draw.
 */
#include "platform/system/system_random.h"

namespace semailles::platform {

int SystemRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: range(0, 6) gives 0 to 5.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float SystemRandom::rangeFloat(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
}

} // namespace semailles::platform
