#pragma once

#include "board/draw.h"

#include <deque>
#include <utility>
#include <vector>

namespace semailles::board::testing {

// Hands out the scripted values in order and records every range asked for.
class ScriptedDraw : public Draw {
public:
    explicit ScriptedDraw(std::deque<int> values) : values_(std::move(values)) {}
    int range(int minInclusive, int maxExclusive) override {
        asked.emplace_back(minInclusive, maxExclusive);
        if (values_.empty()) return minInclusive;
        const int v = values_.front();
        values_.pop_front();
        return v;
    }
    std::vector<std::pair<int, int>> asked;

private:
    std::deque<int> values_;
};

} // namespace semailles::board::testing
