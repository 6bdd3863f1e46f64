/*
 * Checks a countdown clock tick by tick, then the routine that drives it on game time. runDown
 * ticks a clock until it stops and collects the moments that matter, while the table test looks at
 * a single tick from chosen times. The last test runs the routine on a headless engine.
 */
#include "match/effects/match_clock.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace semailles::match {
namespace {

// Does not pad, so 0:00 reads "0:0", unlike the two-digit labels a tick carries.
std::string shown(int minutes, int seconds) { return std::to_string(minutes) + ":" + std::to_string(seconds); }

// Runs a clock from its start to its stop, noting after each tick the time it holds and whether it pulsed.
struct Run {
    std::vector<std::string> pulsedAt;
    std::vector<std::string> ranOutAt;
    int ticks = 0;
};

Run runDown(int minutes, int seconds) {
    MatchClock clock(minutes, seconds);
    Run run;
    while (clock.running()) {
        // The tick comes before the time is read, so a run from 2:00 notes 1:59 first.
        const auto tick = clock.tick();
        ++run.ticks;
        const auto now = shown(clock.minutes(), clock.seconds());
        if (tick.pulse) run.pulsedAt.push_back(now);
        if (tick.ranOut) run.ranOutAt.push_back(now);
    }
    return run;
}

TEST(MatchClock, PulsesOnEverySecondLoweredInTheLastTwoMinutesButNotOnTheMinuteTurns) {
    const auto run = runDown(2, 0);
    // 2:00 -> 1:59 turns a minute and 1:00 -> 0:59 too; every other tick down to 0:00 pulses.
    ASSERT_FALSE(run.pulsedAt.empty());
    EXPECT_EQ(run.pulsedAt.front(), "1:58");
    EXPECT_EQ(run.pulsedAt.back(), "0:0");
    // 120 ticks lead from 2:00 to 0:00, and the two minute turns do not pulse: 120 - 2 = 118.
    EXPECT_EQ(run.pulsedAt.size(), 118u);
    for (const auto* turned : {"1:59", "0:59"})
        EXPECT_EQ(std::count(run.pulsedAt.begin(), run.pulsedAt.end(), turned), 0) << turned;
    EXPECT_EQ(run.ranOutAt, std::vector<std::string>{"0:0"});
    // 120 seconds down to 0:00, and one more tick to stop.
    EXPECT_EQ(run.ticks, 121);
}

TEST(MatchClock, ShowsTwoDigitsAndTurnsMinutesWithTheSecondsAt59) {
    // Start time, then what one tick must return. An empty minutesLabel means the minute did not
    // change.
    struct Case {
        int minutes, seconds;
        std::string minutesLabel, secondsLabel;
        bool pulse;
    };
    // The pulse depends on the time left: 5:30 gives none, 1:10 does. 2:01 lands on 2:00, still
    // outside the pulsing range.
    const Case cases[] = {
        {5, 30, "", "29", false}, {5, 10, "", "09", false}, {5, 0, "04", "59", false},
        {2, 1, "", "00", false},  {1, 10, "", "09", true},  {0, 1, "", "00", true},
    };
    for (const auto& c : cases) {
        MatchClock clock(c.minutes, c.seconds);
        const auto tick = clock.tick();
        EXPECT_EQ(tick.minutes, c.minutesLabel) << shown(c.minutes, c.seconds);
        EXPECT_EQ(tick.seconds, c.secondsLabel) << shown(c.minutes, c.seconds);
        EXPECT_EQ(tick.pulse, c.pulse) << shown(c.minutes, c.seconds);
    }
}

// An empty component, there because a routine is started on a component.
struct Ticker : platform::Component {};

TEST(MatchClock, TicksOncePerSecondOfGameTimeUntilTheMatchIsOver) {
    platform::HeadlessDriver driver;
    auto& ticker = driver.engine().createObject("clock").addComponent<Ticker>();
    MatchClock clock(5, 30);
    bool over = false;
    std::vector<double> at;
    // The routine works on these locals by reference, so they must outlive the advances below. The
    // first tick comes after a full second, hence 1, 2 and 3 within 3.5 s.
    ticker.startRoutine(runMatchClock(
        clock, [&] { return over; }, [&](const MatchClock::Tick&) { at.push_back(driver.now()); }));
    driver.advance(3.5);
    EXPECT_EQ(at, (std::vector<double>{1, 2, 3}));
    // Five more seconds add no tick, so the clock stays at 5:30 less three seconds.
    over = true;
    driver.advance(5);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(shown(clock.minutes(), clock.seconds()), "5:27");
}

} // namespace
} // namespace semailles::match
