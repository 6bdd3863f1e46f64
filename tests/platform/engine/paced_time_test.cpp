// A paced driver never lets virtual time run ahead of `pace` times the real time, whether frames run or
// quiet ones are skipped, and after a stall it catches up only a little.
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/paced_time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace semailles::platform;

namespace {

// Real time that moves only when slept on, or when the test says a stall happened.
struct SteppedRealTime final : RealTime {
    Micros at = 5'000'000;
    int sleeps = 0;
    Micros now() override { return at; }
    void sleepUntil(Micros moment) override {
        ++sleeps;
        if (moment > at) at = moment;
    }
};

struct Moment {
    Micros virtualTime, realTime;
};

// Notes the virtual and the real time of every frame it sees.
struct FrameNotes final : Component {
    explicit FrameNotes(SteppedRealTime& real, bool everyFrame) : real(real), everyFrame(everyFrame) {}
    SteppedRealTime& real;
    bool everyFrame;
    std::vector<Moment> moments;
    Micros updateDue() const override { return everyFrame ? engine().realNow() : kNever; }
    void update() override { moments.push_back({engine().realNow(), real.now()}); }
};

struct Paced {
    explicit Paced(double pace) {
        auto clock = std::make_unique<SteppedRealTime>();
        real = clock.get();
        HeadlessOptions options;
        options.pace = pace;
        options.realTime = std::move(clock);
        driver = std::make_unique<HeadlessDriver>(std::move(options));
    }
    SteppedRealTime* real;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST(PacedTime, VirtualTimeRunsAtMostPaceTimesRealTime) {
    struct Case {
        const char* name;
        double pace, seconds;
        bool everyFrame; // a component polls every frame; else the frames are quiet and skipped
    };
    const Case cases[] = {
        {"polling, ten times", 10, 5, true},
        {"polling, real time", 1, 2, true},
        {"quiet frames skipped, twenty times", 20, 60, false},
        {"polling, a hundred times", 100, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paced paced(c.pace);
        auto& notes =
            paced.driver->engine().createObject("notes").addComponent<FrameNotes>(*paced.real, c.everyFrame);
        const Micros realStart = paced.real->now();
        const Micros virtualStart = paced.driver->engine().realNow();
        paced.driver->advance(c.seconds);
        const Micros step = HeadlessOptions{}.frameStep;
        // The first frame sets the anchor; none after it comes before its moment.
        for (const Moment& m : notes.moments)
            EXPECT_LE(m.virtualTime - virtualStart,
                      static_cast<Micros>(c.pace * (m.realTime - realStart)) + step);
        const double elapsed = toSeconds(paced.real->now() - realStart);
        EXPECT_NEAR(elapsed, c.seconds / c.pace, toSeconds(step) / c.pace + 1e-3);
        if (c.everyFrame) {
            EXPECT_GT(notes.moments.size(), static_cast<std::size_t>(c.seconds * 50));
        }
    }
}

TEST(PacedTime, AfterAStallOnlyALittleIsCaughtUp) {
    Paced paced(10);
    paced.driver->advance(1);
    paced.real->at += 3'000'000; // the process stood still for three seconds
    const Micros before = paced.real->now();
    paced.driver->advance(2);
    // Two virtual seconds at ten times take 0.2 s, less the catch-up allowed, not nothing.
    EXPECT_GE(paced.real->now() - before, 200'000 - Pacing::kCatchUp - 17'000 / 10);
    EXPECT_LE(paced.real->now() - before, 200'000);
}

TEST(PacedTime, UnpacedDriverNeverWaits) {
    auto clock = std::make_unique<SteppedRealTime>();
    SteppedRealTime* real = clock.get();
    HeadlessOptions options;
    options.realTime = std::move(clock); // no pace: the clock is never read
    HeadlessDriver driver(std::move(options));
    driver.frames(10);
    driver.advance(30);
    EXPECT_EQ(real->sleeps, 0);
}

} // namespace
