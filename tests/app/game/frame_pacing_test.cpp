/*
 * Checks how long the window may rest before drawing again, and the fingerprint that tells whether
 * the picture changed. An outlook gathers the reasons to draw, and the rest is set by the most
 * urgent of them: no value means draw the next frame at once, and kNever means nothing is due. The
 * second test takes its outlook from a running engine's agenda and clock instead of filling it in
 * by hand.
 */
#include "app/game/window/frame_pacing.h"

#include "platform/engine/ui/image.h"
#include "platform/headless/headless_driver.h"
#include "platform/sdl/scene_fingerprint.h"

#include <gtest/gtest.h>

namespace semailles::platform::sdl {
namespace {

TEST(FramePacingTest, DrawsOnWhileAnythingMovesAndRestsOtherwise) {
    struct Case {
        const char* what;
        FrameOutlook outlook;
        std::optional<Micros> rest;
    };
    // The fields are, in order: picture changed, tween running, per-frame check, time to the next
    // wait in microseconds, caret. A wait of exactly one frame gives no rest, and with two sources
    // the shorter wins: a caret with 30 ms to go rests 30'000.
    const Case cases[] = {
        {"nothing at all", {}, kNever},
        {"the picture changed", {true, false, false, {}, false}, std::nullopt},
        {"a tween runs", {false, true, false, {}, false}, std::nullopt},
        {"something checks every frame", {false, false, true, {}, false}, restingFrame},
        {"a timed wait falls due within a frame", {false, false, false, frameTime, false}, std::nullopt},
        {"a timed wait in 40 ms", {false, false, false, 40'000, false}, 40'000},
        {"a timed wait in ten seconds", {false, false, false, toMicros(10), false}, toMicros(10)},
        {"a check and a wait in ten seconds", {false, false, true, toMicros(10), false}, restingFrame},
        {"a caret blinking", {false, false, false, {}, true}, caretFrame},
        {"a caret and a wait in 30 ms", {false, false, false, 30'000, true}, 30'000},
    };
    for (const Case& c : cases) EXPECT_EQ(restBeforeNextFrame(c.outlook), c.rest) << c.what;
}

TEST(FramePacingTest, TheWindowRestsUntilTheEnginesNextWork) {
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    driver.frames(1);
    // Both flags stay false so that the answer comes from the agenda and the clock.
    EXPECT_EQ(restBeforeNextFrame(outlookOf(engine.agenda(), engine.realNow(), false, false)), kNever);
    engine.tweens().move(engine.createObject("t"), {1, 0, 0}, 1).setDelay(2);
    EXPECT_EQ(restBeforeNextFrame(outlookOf(engine.agenda(), engine.realNow(), false, false)), toMicros(2));
    // This passes the 2 s delay but not the 1 s move after it, so the tween is running and no rest
    // is allowed.
    driver.advance(2.1);
    EXPECT_EQ(restBeforeNextFrame(outlookOf(engine.agenda(), engine.realNow(), false, false)), std::nullopt);
    // At 3.1 s the tween has ended, so it no longer forces drawing when the key is queued.
    driver.advance(1);
    engine.input().queueKey(Key::Back);
    EXPECT_EQ(restBeforeNextFrame(outlookOf(engine.agenda(), engine.realNow(), false, false)), restingFrame);
}

TEST(FramePacingTest, TheFingerprintChangesOnlyWithWhatIsDrawn) {
    HeadlessDriver driver;
    auto& object = driver.engine().createObject("Pion");
    object.transform.size = {20, 20};
    auto& image = object.addComponent<Image>("ui/seed");
    driver.frames(1);
    auto still = sceneFingerprint(driver.engine());
    driver.frames(3);
    EXPECT_EQ(sceneFingerprint(driver.engine()), still) << "a still screen stays still";

    driver.engine().tweens().move(object, {100, 0, 0}, 1);
    driver.frames(2);
    EXPECT_NE(sceneFingerprint(driver.engine()), still);
    // The move lasts 1 s, so after 2 s the object is still again and the new fingerprint is a
    // steady base for the changes below.
    driver.advance(2);
    auto moved = sceneFingerprint(driver.engine());
    for (auto change : std::initializer_list<std::function<void()>>{
             [&] { image.fillAmount = 0.5f; }, [&] { image.color.a = 0.5f; }, [&] { image.sprite = "ui/shadow"; },
             [&] { object.transform.rotation.z = 180; }, [&] { object.setActive(false); }}) {
        change();
        EXPECT_NE(sceneFingerprint(driver.engine()), moved);
        // Each change is compared with the state just before it, so one that goes unnoticed cannot
        // hide behind an earlier one. Hiding the object comes last because later changes to it
        // would not be drawn.
        moved = sceneFingerprint(driver.engine());
    }
}

} // namespace
} // namespace semailles::platform::sdl
