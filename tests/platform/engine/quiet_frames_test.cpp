// Skipping the frames in which nothing would happen must not change when anything happens.
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace semailles::platform;

namespace {

// Holds the frame number and both clocks, so two journals are equal only if everything happened on
// the same frame at the same times.
struct Event {
    std::string what;
    std::uint64_t frame;
    Micros real, scaled;
    friend bool operator==(const Event&, const Event&) = default;
};

struct Journal {
    std::vector<Event> events;
};

void note(Engine& engine, std::string what) {
    engine.state<Journal>().events.push_back({std::move(what), engine.frameCount(), engine.realNow(), engine.scaledNow()});
}

// Starts a routine from a function given by the test. body stays a member because a lambda
// coroutine uses its lambda object for as long as it runs, so that object must outlive the
// routine.
struct Runner : Component {
    std::function<Routine(Runner&)> body;
    explicit Runner(std::function<Routine(Runner&)> b) : body(std::move(b)) {}
    void start() override { startRoutine(body(*this)); }
};

// Polls for a moment of the real clock and says when it is due, as an idle poller should.
struct Alarm : Component {
    Micros at;
    int updates = 0;
    explicit Alarm(Micros t) : at(t) {}
    // The same field is the alarm time and the due time. Once it is kNever, the alarm asks for no
    // more frames.
    Micros updateDue() const override { return at; }
    void update() override {
        ++updates;
        // An update can come before the due time, whenever frames are not skipped or something
        // else needs one, so the clock is checked here too.
        if (engine().realNow() < at) return;
        note(engine(), "alarm");
        at = kNever;
    }
};

using Scenario = std::function<void(Engine&)>;

// Mixes both clocks: seconds waits on scaled time and realSeconds on real time. At scale 1 the
// waits end 0.4, 1.7 and 3.75 s after the start, and the tween completes about 2.2 s later, after
// its delay of 1.7 and its length of 0.5.
Routine timedSteps(Runner& self) {
    co_await seconds(0.4);
    note(self.engine(), "scaled 0.4");
    co_await realSeconds(1.3);
    note(self.engine(), "real 1.3");
    co_await seconds(2.05);
    note(self.engine(), "scaled 2.05");
    self.engine().tweens().value(self.gameObject(), 0, 1, 0.5, [](float) {}).setDelay(1.7).onComplete([&self] {
        note(self.engine(), "tween");
    });
}

struct Case {
    const char* name;
    float timeScale;
    Scenario build;
    // Checked only by the test that compares journals; the cases that leave it at 0 do not use it.
    std::size_t events = 0; // how many the journal gets
};

// Plays one scenario for 8.55 s in all and returns its journal; the frame count and the alarm's
// updates come back through the last two parameters. The condition given to advanceUntil is never
// true, so it runs to its limit of 3.3 s, and both ways of advancing are covered.
std::vector<Event> play(const Case& c, bool skip, std::uint64_t& frames, int& alarmUpdates) {
    HeadlessOptions options;
    options.skipQuietFrames = skip;
    HeadlessDriver driver(std::move(options));
    Engine& engine = driver.engine();
    engine.setTimeScale(c.timeScale);
    driver.advance(0.25);
    c.build(engine);
    auto& alarm = engine.createObject("alarm").addComponent<Alarm>(toMicros(3.1));
    driver.advance(5);
    driver.advanceUntil([] { return false; }, 3.3);
    note(engine, "end");
    frames = engine.frameCount();
    alarmUpdates = alarm.updates;
    return engine.state<Journal>().events;
}

TEST(QuietFrames, SkippingLandsEveryEventOnTheFrameAndClocksOfRunningThemAll) {
    const Scenario steps = [](Engine& e) { e.createObject("steps").addComponent<Runner>(timedSteps); };
    // Each count includes the alarm and the closing note. At scale 1 the three waits and the tween
    // make six. At 0.3 the waits end after about 1.3, 2.6 and 9.5 s, and only 8.3 s are played
    // after the scenario is built, which leaves four. At 0 the first wait never ends, which leaves
    // two.
    const Case cases[] = {
        {"waits and a delayed tween", 1.0f, steps, 6},
        {"a faster clock", 2.5f, steps, 6},
        {"a slower clock", 0.3f, steps, 4}, // the last wait and the tween fall after the end
        {"a stopped clock", 0.0f, steps, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t framesRun = 0, framesSkipped = 0;
        int updatesRun = 0, updatesSkipped = 0;
        const auto everyFrame = play(c, false, framesRun, updatesRun);
        const auto skipping = play(c, true, framesSkipped, updatesSkipped);
        EXPECT_EQ(everyFrame.size(), c.events);
        EXPECT_EQ(skipping, everyFrame);
        // Skipped frames still count in frameCount, so both runs end on the same number.
        EXPECT_EQ(framesSkipped, framesRun);
        // Without this the test would also pass if nothing were skipped: the alarm must be updated
        // less than a tenth as often.
        EXPECT_LT(updatesSkipped * 10, updatesRun); // frames were skipped indeed
    }
}

TEST(QuietFrames, AnythingThatLooksEveryFrameKeepsEveryFrame) {
    const Case cases[] = {
        {"a routine on the next frame", 1.0f,
         [](Engine& e) {
             // Asks for the next frame without end, so no frame may be skipped.
             e.createObject("r").addComponent<Runner>([](Runner&) -> Routine {
                 for (;;) co_await nextFrame();
             });
         }},
        {"a routine on a condition", 1.0f,
         [](Engine& e) {
             e.createObject("r").addComponent<Runner>(
                 [](Runner&) -> Routine { co_await until([] { return false; }); });
         }},
        {"a running tween", 1.0f,
         [](Engine& e) { e.tweens().move(e.createObject("t"), {100, 0, 0}, 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t frames = 0;
        int updates = 0;
        play(c, true, frames, updates);
        // The 20 makes room for the frames of the first 0.25 s in play, which pass before the
        // alarm exists.
        EXPECT_GE(static_cast<std::uint64_t>(updates) + 20, frames); // the alarm ran on (nearly) every frame
    }
}

TEST(QuietFrames, TheAgendaSaysWhatTheNextFramesHold) {
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    driver.frames(1);
    EXPECT_TRUE(engine.agenda().quiet());
    EXPECT_EQ(engine.nextDueTime(), kNever);

    engine.createObject("w").addComponent<Runner>([](Runner&) -> Routine { co_await realSeconds(2); });
    driver.frames(1);
    EXPECT_TRUE(engine.agenda().quiet());
    // The wait began in the frame just run, and the clock has not moved since, so the full two
    // seconds remain.
    EXPECT_EQ(engine.nextDueTime(), engine.realNow() + toMicros(2));

    auto& alarm = engine.createObject("a").addComponent<Alarm>(engine.realNow() + toMicros(0.5));
    driver.frames(1);
    // With two timed waits the earlier one counts: the alarm is due well before the routine.
    EXPECT_EQ(engine.nextDueTime(), alarm.at);

    // Waiting input must be handled on the very next frame, so the due time becomes now even
    // though the alarm is still ahead.
    engine.input().queueKey(Key::Back);
    EXPECT_TRUE(engine.agenda().polling);
    EXPECT_EQ(engine.nextDueTime(), engine.realNow());
    driver.frames(1);

    // The delay ends before the alarm is due, so it sets the next due time.
    engine.tweens().move(engine.createObject("t"), {1, 0, 0}, 1).setDelay(0.25);
    EXPECT_TRUE(engine.agenda().quiet()); // a tween in its delay is a timed wait
    EXPECT_EQ(engine.nextDueTime(), engine.realNow() + toMicros(0.25));
    // This goes past the 0.25 s delay, so the tween is now moving and needs every frame until it
    // ends.
    driver.advance(0.3);
    EXPECT_TRUE(engine.agenda().animating);
    EXPECT_EQ(engine.nextDueTime(), engine.realNow());
}

} // namespace
