#pragma once

#include "board/draw.h"
#include "platform/services/random.h"

namespace semailles::match {

// The engine's random service as the board's draws.
class EngineDraw final : public board::Draw {
public:
    explicit EngineDraw(platform::Random& random) : random_(random) {}
    int range(int minInclusive, int maxExclusive) override { return random_.range(minInclusive, maxExclusive); }

private:
    platform::Random& random_;
};

} // namespace semailles::match
