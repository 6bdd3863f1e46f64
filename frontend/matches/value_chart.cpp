/*
 * Turns a match's values into evenly spaced dots, and a touch on the chart back into a point. Both
 * map the width onto the indexes 0 to points - 1, so dots and touches agree.
 */
#include "frontend/matches/value_chart.h"

#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>

namespace semailles::frontend {

std::vector<ChartDot> chartLine(const std::vector<int>& values, std::size_t dots) {
    std::vector<ChartDot> line;
    if (values.empty() || dots == 0) return line;
    // Handled apart because the spacing below divides by dots - 1.
    if (values.size() == 1 || dots == 1) {
        line.push_back({0, static_cast<float>(values.front()), 0, true});
        return line;
    }
    const float last = static_cast<float>(values.size() - 1);
    // An index no point can have, so the first dot is marked.
    std::size_t previousPoint = values.size(); // none yet
    for (std::size_t d = 0; d < dots; ++d) {
        const float across = static_cast<float>(d) / static_cast<float>(dots - 1);
        const float at = across * last;
        const auto low = static_cast<std::size_t>(at);
        // The last dot falls on the last value, which has no neighbour after it.
        const std::size_t high = std::min(low + 1, values.size() - 1);
        const float part = at - static_cast<float>(low);
        const float value = static_cast<float>(values[low]) * (1 - part) + static_cast<float>(values[high]) * part;
        const auto point = static_cast<std::size_t>(std::lround(at));
        line.push_back({across, value, point, false});
        // The dot nearest to each point stands for it.
        if (point != previousPoint) {
            line.back().onPoint = true;
            previousPoint = point;
        } else {
            const float distance = std::abs(at - static_cast<float>(point));
            // Points never go down along the line, so the latest marked dot is this point's. With
            // 3 values and 5 dots, the second dot (at 0.5) rounds to point 1 and is marked, then
            // the third (at 1) takes the mark.
            ChartDot& marked = *std::find_if(line.rbegin(), line.rend(), [](const ChartDot& c) { return c.onPoint; });
            if (distance < std::abs(marked.across * last - static_cast<float>(point))) {
                marked.onPoint = false;
                line.back().onPoint = true;
            }
        }
    }
    return line;
}

std::size_t pointAt(float x, float width, std::size_t points) {
    if (points <= 1 || width <= 0) return 0;
    // A touch past either end counts as the end. With 41 points, x = 0 gives 0.5, hence point 20.
    const float share = std::clamp(x / width + 0.5f, 0.0f, 1.0f);
    return static_cast<std::size_t>(std::lround(share * static_cast<float>(points - 1)));
}

void ValueChart::onPointerDown(platform::Vec2 local) {
    if (points == 0) return;
    onPicked.invoke(pointAt(local.x, gameObject().transform.size.x, points));
}

} // namespace semailles::frontend
