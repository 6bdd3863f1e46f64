/*
 * Starts tweens on one object and moves a headless clock to a point inside each tween, then past
 * its end. Values on the way are checked loosely, since they depend on easing and frame steps,
 * while end values are compared exactly. The tween manager's count shows whether finished, killed
 * or orphaned tweens are gone.
 */
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

using namespace semailles::platform;

namespace {

struct TweenFixture : ::testing::Test {
    HeadlessDriver driver;
    // Members are initialised in the order declared, so the driver has to stay above the two
    // references taken from its engine.
    GameObject& object = driver.engine().createObject("o");
    TweenManager& tweens = driver.engine().tweens();
};

TEST_F(TweenFixture, MovesEndExactlyOnTheirTargetAndCallBack) {
    bool done = false;
    tweens.move(object, {100, 50, 0}, 1.0).setEase(Ease::InOutQuad).onComplete([&] { done = true; });
    driver.advance(0.5);
    EXPECT_GT(object.transform.position.x, 0);
    EXPECT_LT(object.transform.position.x, 100);
    EXPECT_FALSE(done);
    // This brings the clock to 1.1, past the end at 1.0, so an overshoot or a rounding error would
    // show in the exact comparison.
    driver.advance(0.6);
    EXPECT_EQ(object.transform.position, (Vec3{100, 50, 0}));
    EXPECT_TRUE(done);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenFixture, PathsPassTheirWaypointsAndEndOnTheLast) {
    tweens.movePath(object, {{100, 0, 0}, {100, 100, 0}}, 2.0, PathKind::Linear).setEase(Ease::Linear);
    // Two legs of 100 in 2 seconds at an even pace put the object at the first waypoint, (100, 0),
    // after 1 second.
    driver.advance(1.0);
    EXPECT_NEAR(object.transform.position.x, 100, 1.0);
    EXPECT_NEAR(object.transform.position.y, 0, 1.0);
    driver.advance(1.1);
    EXPECT_EQ(object.transform.position, (Vec3{100, 100, 0}));
}

TEST_F(TweenFixture, PunchesAndShakesComeBackToTheStart) {
    // The start is away from the origin, so a shake that ended at zero instead of where it began
    // would fail.
    object.transform.position = {10, 20, 0};
    tweens.punchScale(object, {0.5f, 0.5f, 0}, 1.0, 3, 1);
    tweens.shakePosition(object, 1.0, {5, 5, 0}, 10);
    driver.advance(0.3);
    EXPECT_NE(object.transform.scale, (Vec3{1, 1, 1}));
    driver.advance(0.8);
    EXPECT_EQ(object.transform.scale, (Vec3{1, 1, 1}));
    EXPECT_EQ(object.transform.position, (Vec3{10, 20, 0}));
}

TEST_F(TweenFixture, FadesAndDelaysRunOnScaledTime) {
    auto& image = object.addComponent<Image>();
    tweens.fade(image, 0, 1.0).setDelay(0.5);
    driver.engine().setTimeScale(0);
    driver.advance(3);
    EXPECT_FLOAT_EQ(image.alpha(), 1);
    driver.engine().setTimeScale(1);
    // The frozen three seconds used up none of the delay. This second covers the 0.5 of delay and
    // half of the fade, which leaves alpha near 0.5.
    driver.advance(1.0);
    EXPECT_NEAR(image.alpha(), 0.5f, 0.02f);
    driver.advance(0.6);
    EXPECT_FLOAT_EQ(image.alpha(), 0);
}

TEST_F(TweenFixture, ATweenDiesWithItsTargetAndCanBeKilled) {
    auto id = tweens.rotate(object, {0, 0, 90}, 1.0).id();
    // With true, the kill puts the target at its end value although no time has passed.
    tweens.kill(id, true);
    EXPECT_EQ(object.transform.rotation, (Vec3{0, 0, 90}));
    tweens.scale(object, {2, 2, 2}, 1.0);
    object.destroy();
    driver.frames(1);
    EXPECT_EQ(tweens.count(), 0u);
}

} // namespace
