#pragma once

#include "platform/services/random.h"
#include "platform/system/system_random.h"

#include <deque>

namespace semailles::platform {

// Hands out the draws a test queued, in order; past them, a fixed-rng-seed generator.
// A queued integer outside the asked range is clamped into it.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::uint32_t rngSeed = 1) : fallback_(rngSeed) {}

    void queueInt(int value) { ints_.push_back(value); }
    void queueFloat(float value) { floats_.push_back(value); }

    int range(int minInclusive, int maxExclusive) override;
    float rangeFloat(float minInclusive, float maxInclusive) override;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SystemRandom fallback_;
};

} // namespace semailles::platform
