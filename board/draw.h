#pragma once

namespace semailles::board {

// Uniform random draws, injected so that tests script them. The match layer adapts its random service.
class Draw {
public:
    virtual ~Draw() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int range(int minInclusive, int maxExclusive) = 0;
};

} // namespace semailles::board
