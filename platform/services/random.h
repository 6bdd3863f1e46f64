#pragma once

namespace semailles::platform {

// Uniform random numbers. Injected so that tests script the draws.
class Random {
public:
    virtual ~Random() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int range(int minInclusive, int maxExclusive) = 0;
    // Uniform float in [minInclusive, maxInclusive].
    virtual float rangeFloat(float minInclusive, float maxInclusive) = 0;
};

} // namespace semailles::platform
