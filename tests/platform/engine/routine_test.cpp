/*
 * Runs coroutines on a headless engine and checks when each resumes: on scaled time, on real time,
 * by frame, on a condition or on a future, and when the engine drops one. A test gives a coroutine
 * to a component, starts it through that component and then moves the clock by hand. The coroutine
 * notes the driver's time in the fixture as it goes on, and the test compares those notes with the
 * deadlines it worked out. Starting, advancing and checking therefore have to stay in the order
 * written.
 */
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace semailles::platform;

namespace {

// A component that runs whatever routine a test gives it.
struct Runner : Component {
    // A coroutine lambda reaches its captures through the lambda object, not through a copy in the
    // coroutine's frame. The object has to outlive every suspension, so the component holds it.
    std::function<Routine(Runner&)> body;
    explicit Runner(std::function<Routine(Runner&)> b) : body(std::move(b)) {}
    RoutineId run() { return startRoutine(body(*this)); }
};

struct RoutineFixture : ::testing::Test {
    HeadlessDriver driver;
    std::vector<double> stamps; // real time at each resumption

    // Each call makes a fresh object, so two runners in one test can be destroyed or hidden
    // separately.
    Runner& runner(std::function<Routine(Runner&)> body) {
        return driver.engine().createObject("runner").addComponent<Runner>(std::move(body));
    }
    void stamp() { stamps.push_back(driver.now()); }
};

TEST_F(RoutineFixture, WaitsResumeAtExactlyTheirDeadlineOnEachClock) {
    driver.advance(1.0);
    runner([this](Runner&) -> Routine {
        co_await seconds(0.4);
        stamp();
        co_await realSeconds(0.25);
        stamp();
        co_await seconds(2.5);
        stamp();
    }).run();
    // One call passes all three deadlines, so each stamp must carry its own deadline and not the
    // end of the advance. The waits chain from 1.0: 1.0 + 0.4 = 1.4, then + 0.25 = 1.65, then +
    // 2.5 = 4.15.
    driver.advance(10);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_DOUBLE_EQ(stamps[0], 1.4);
    EXPECT_DOUBLE_EQ(stamps[1], 1.65);
    EXPECT_DOUBLE_EQ(stamps[2], 4.15);
}

// Starts a wait from its update, as a match manager does when a move is due.
struct StartsInUpdate : Component {
    std::function<Routine()> body;
    bool started = false;
    explicit StartsInUpdate(std::function<Routine()> b) : body(std::move(b)) {}
    void update() override {
        // exchange returns the old value, so the first update starts the routine and later ones do
        // nothing.
        if (!std::exchange(started, true)) startRoutine(body());
    }
};

TEST_F(RoutineFixture, AWaitBegunDuringAFrameCountsFromThatFrame) {
    driver.advance(1.0);
    double begun = 0;
    driver.engine().createObject("u").addComponent<StartsInUpdate>([&]() -> Routine {
        // Both times are read inside the coroutine, so the difference leaves out whatever passes
        // before the first update.
        begun = driver.now();
        co_await seconds(5);
        stamp();
    });
    driver.advance(10);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_DOUBLE_EQ(stamps[0] - begun, 5.0);
}

TEST_F(RoutineFixture, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
    bool scaledDone = false, realDone = false;
    auto& r = runner([](Runner&) -> Routine { co_return; });
    // This lambda is a temporary, gone once the statement ends while its coroutine still waits. It
    // captures nothing and takes the flag as a parameter, because parameters, unlike captures, are
    // kept in the coroutine's frame.
    r.startRoutine([](bool& done) -> Routine {
        co_await seconds(1);
        done = true;
    }(scaledDone));
    r.startRoutine([](bool& done) -> Routine {
        co_await realSeconds(1);
        done = true;
    }(realDone));
    driver.engine().setTimeScale(0);
    driver.advance(5);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    driver.engine().setTimeScale(1);
    // The frozen five seconds counted for nothing, so the whole second is still owed: 0.999 falls
    // just short and the last 0.001 completes it.
    driver.advance(0.999);
    EXPECT_FALSE(scaledDone);
    driver.advance(0.001);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineFixture, NextFrameConditionsAndNestedRoutines) {
    std::vector<std::uint64_t> frames;
    bool gate = false;
    runner([&](Runner& self) -> Routine {
        frames.push_back(self.engine().frameCount());
        co_await nextFrame();
        frames.push_back(self.engine().frameCount());
        co_await until([&] { return gate; });
        stamp();
        co_await [](RoutineFixture& f) -> Routine {
            co_await seconds(0.5);
            f.stamp();
        }(*this);
        stamp();
    }).run();
    // Enough frames to get past nextFrame and then be held by the closed gate, hence two frame
    // numbers and no stamp.
    driver.frames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_TRUE(stamps.empty());
    gate = true;
    driver.frames(1);
    driver.advance(1);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_DOUBLE_EQ(stamps[1] - stamps[0], 0.5);
    EXPECT_DOUBLE_EQ(stamps[2], stamps[1]); // the parent goes on at once when its child ends
}

TEST_F(RoutineFixture, FutureHandsItsValueToTheWaitingRoutine) {
    Future<int> answer;
    int got = 0;
    runner([&](Runner&) -> Routine { got = co_await answer; }).run();
    driver.frames(5);
    EXPECT_EQ(got, 0);
    // The five frames without a value show that the await holds the routine; one frame after the
    // set is enough for it to go on.
    answer.set(42);
    driver.frames(1);
    EXPECT_EQ(got, 42);
}

TEST_F(RoutineFixture, ARoutineEndsWithItsComponentOrObject) {
    int ticks = 0;
    auto body = [&ticks](Runner&) -> Routine {
        // The loop has no exit of its own, so the count of zero below must come from the engine
        // ending it.
        for (;;) {
            co_await seconds(0.1);
            ++ticks;
        }
    };
    auto& destroyed = runner(body);
    destroyed.run();
    auto& hidden = runner(body);
    hidden.run();
    driver.advance(0.35);
    // In 0.35 s each runner ticks at 0.1, 0.2 and 0.3, so two runners make 6.
    EXPECT_EQ(ticks, 6);
    destroyed.gameObject().destroy();
    hidden.gameObject().setActive(false);
    driver.frames(1);
    EXPECT_EQ(driver.engine().routines().count(), 0u);
    int before = ticks;
    driver.advance(1);
    EXPECT_EQ(ticks, before);
}

TEST_F(RoutineFixture, RoutinesOfAnInactiveObjectDoNotStart) {
    auto& r = runner([this](Runner&) -> Routine {
        stamp();
        co_return;
    });
    r.gameObject().setActive(false);
    // run still calls the lambda to make the coroutine; the empty stamps show that its body was
    // not entered, and a default id is the answer for a routine that did not start.
    EXPECT_EQ(r.run(), RoutineId{});
    EXPECT_TRUE(stamps.empty());
}

} // namespace
