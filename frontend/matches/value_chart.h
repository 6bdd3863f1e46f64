#pragma once

#include "platform/engine/ui/selectable.h"

#include <cstddef>
#include <vector>

namespace semailles::frontend {

// The review's picture of a match: the engine's value move by move (history::valueLine) as a row of dots,
// the turning points tinted; a touch on it picks the move under the finger.
class ValueChart : public platform::Selectable {
public:
    // How many dots draw the line; a match of more moves shows the nearest point under each.
    static constexpr std::size_t kDots = 160;

    std::size_t points = 0;                 // the line's points, the start and each move
    platform::Signal<std::size_t> onPicked; // the point (move) touched

    void onPointerDown(platform::Vec2 local) override;
    void onPointerDrag(platform::Vec2 local) override { onPointerDown(local); }
};

// One dot of the line: where it lies across the chart (0 to 1), its value (between those of the two points
// it lies between), the nearest point, and whether it is the dot drawn for that point itself.
struct ChartDot {
    float across = 0;
    float value = 0;
    std::size_t point = 0;
    bool onPoint = false;
};

// The dots that draw a line of values evenly across the chart, the first and last on its ends.
std::vector<ChartDot> chartLine(const std::vector<int>& values, std::size_t dots = ValueChart::kDots);

// The point under a touch `x` across a chart `width` wide, centred on 0, for a line of `points` points.
std::size_t pointAt(float x, float width, std::size_t points);

} // namespace semailles::frontend
