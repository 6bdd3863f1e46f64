#pragma once

#include "platform/services/random.h"

#include <cstdint>
#include <random>

namespace semailles::platform {

// Uniform draws from a Mersenne Twister, from the system's entropy unless a fixed rng seed is given.
class SystemRandom final : public Random {
public:
    SystemRandom() : engine_(std::random_device{}()) {}
    explicit SystemRandom(std::uint32_t rngSeed) : engine_(rngSeed) {}

    int range(int minInclusive, int maxExclusive) override;
    float rangeFloat(float minInclusive, float maxInclusive) override;

private:
    std::mt19937 engine_;
};

} // namespace semailles::platform
