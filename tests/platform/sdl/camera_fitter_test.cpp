/*
 * Checks how a 16:9 picture is fitted into a window of any shape and how window points are mapped
 * back onto it. The fitted viewport is the input of the mapping, so the second test builds one
 * first and works out its points from the bars.
 */
#include "platform/sdl/camera_fitter.h"

#include <gtest/gtest.h>

namespace semailles::platform::sdl {
namespace {

TEST(CameraFitterTest, FitsTheSixteenByNinePictureBetweenBars) {
    struct Case {
        int width, height;
        Viewport expected;
    };
    // The spare room is split evenly between two bars: 1280x1000 leaves 1000 - 720 = 280, so y is
    // 140, and 1024x768 holds a picture 1024 * 9 / 16 = 576 high, so y is 96. A window without
    // width gives an empty viewport.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // exactly 16:9
        {2560, 1440, {0, 0, 2560, 1440}},
        {1280, 1000, {0, 140, 1280, 720}},  // taller: bars above and below
        {1024, 768, {0, 96, 1024, 576}},    // 4:3
        {1920, 720, {320, 0, 1280, 720}},   // wider: bars at the sides
        {0, 720, {0, 0, 0, 0}},             // a minimised window
    };
    for (const Case& c : cases) {
        Viewport v = fitPicture(c.width, c.height);
        EXPECT_NEAR(v.x, c.expected.x, 0.01) << c.width << "x" << c.height;
        EXPECT_NEAR(v.y, c.expected.y, 0.01) << c.width << "x" << c.height;
        EXPECT_NEAR(v.width, c.expected.width, 0.01) << c.width << "x" << c.height;
        EXPECT_NEAR(v.height, c.expected.height, 0.01) << c.width << "x" << c.height;
    }
}

TEST(CameraFitterTest, ScreenPointsMapToTheCanvasAndTheBarsToNothing) {
    Viewport v = fitPicture(1280, 1000);
    auto inside = screenToCanvas(v, 640, 650);
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->x, 640, 0.01);
    // The bar above is 140 high and the scale is 1, so 650 - 140 = 510. The picture ends at 140 +
    // 720 = 860, which puts 870 in the lower bar.
    EXPECT_NEAR(inside->y, 510, 0.01);
    EXPECT_FALSE(screenToCanvas(v, 640, 100));  // bar above
    EXPECT_FALSE(screenToCanvas(v, 640, 870));  // bar below
    // The unbounded form goes on counting outside the picture: 100 - 140 = -40.
    EXPECT_NEAR(screenToCanvasUnbounded(v, 640, 100).y, -40, 0.01);

    Viewport wide = fitPicture(2560, 720); // picture 1280 wide, 640 of bar each side, scale 1
    // The last column and row inside the picture; 639 below is the last column of the left bar.
    auto p = screenToCanvas(wide, 640 + 1280 - 1, 719);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1279, 0.01);
    EXPECT_FALSE(screenToCanvas(wide, 639, 300));
}

} // namespace
} // namespace semailles::platform::sdl
