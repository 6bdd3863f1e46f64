#include "frontend/matches/value_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace semailles::frontend {
namespace {

// A line of three points drawn with five dots: one on each point, one halfway between each two.
TEST(ValueChart, TheDotsDrawTheLineThroughEveryPoint) {
    const std::vector<ChartDot> line = chartLine({0, 10, -10}, 5);
    ASSERT_EQ(line.size(), 5u);
    const float across[] = {0, 0.25f, 0.5f, 0.75f, 1};
    const float value[] = {0, 5, 10, 0, -10};
    const bool onPoint[] = {true, false, true, false, true};
    for (std::size_t d = 0; d < 5; ++d) {
        EXPECT_FLOAT_EQ(line[d].across, across[d]) << d;
        EXPECT_FLOAT_EQ(line[d].value, value[d]) << d;
        EXPECT_EQ(line[d].onPoint, onPoint[d]) << d;
    }
    EXPECT_EQ(line[2].point, 1u);
    EXPECT_EQ(line[4].point, 2u);
}

// More points than dots: each point still has at most one dot standing for it, the first and last theirs.
TEST(ValueChart, ALongMatchShowsItsEndsAndNoPointTwice) {
    std::vector<int> values(500);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i % 7);
    const std::vector<ChartDot> line = chartLine(values, 160);
    ASSERT_EQ(line.size(), 160u);
    EXPECT_TRUE(line.front().onPoint);
    EXPECT_EQ(line.front().point, 0u);
    EXPECT_TRUE(line.back().onPoint);
    EXPECT_EQ(line.back().point, 499u);
    std::vector<int> dotsOf(values.size());
    for (const ChartDot& dot : line) dotsOf[dot.point] += dot.onPoint;
    EXPECT_TRUE(std::all_of(dotsOf.begin(), dotsOf.end(), [](int n) { return n <= 1; }));
    EXPECT_EQ(chartLine({}, 5).size(), 0u);
    ASSERT_EQ(chartLine({3}, 5).size(), 1u);
}

struct Touch {
    float x;
    std::size_t point;
};

// A chart 100 wide, centred on 0, of 11 points: one every 10.
TEST(ValueChart, ATouchPicksThePointUnderIt) {
    for (const Touch t : {Touch{-50, 0}, Touch{-80, 0}, Touch{-44, 1}, Touch{0, 5}, Touch{26, 8}, Touch{50, 10},
                          Touch{70, 10}})
        EXPECT_EQ(pointAt(t.x, 100, 11), t.point) << t.x;
    EXPECT_EQ(pointAt(10, 100, 1), 0u);
    EXPECT_EQ(pointAt(10, 0, 11), 0u);
}

} // namespace
} // namespace semailles::frontend
