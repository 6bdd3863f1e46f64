/*
 * Runs an engine on virtual time and feeds it touches, keys and text in a player's place. The
 * timed advances all go through stepTowards, which waits for the pace, skips quiet frames and runs
 * at most one real frame per call. Input is queued and then handled in a frame of zero length, so
 * its effect can be read before time moves on.
 */
#include "platform/headless/headless_driver.h"

#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/offline_http_client.h"

#include <algorithm>

namespace semailles::platform {

// The frame step is raised to at least 1, since a step of 0 would keep the advance loops from ever
// reaching their target.
HeadlessDriver::HeadlessDriver(HeadlessOptions options)
    : frameStep_(std::max<Micros>(1, options.frameStep)), skipQuietFrames_(options.skipQuietFrames) {
    // A clock given is kept for the driver's life even unpaced: its owner may still be looking at it.
    realTime_ = std::move(options.realTime);
    if (options.pace > 0) {
        if (!realTime_) realTime_ = std::make_unique<SteadyRealTime>();
        pacing_.emplace(options.pace, *realTime_);
    }
    Services services;
    auto clock = std::make_unique<FixedClock>(options.now);
    auto random = std::make_unique<ScriptedRandom>(options.rngSeed);
    auto log = std::make_unique<RecordingLog>();
    auto settings = std::make_unique<MemorySettingsStore>();
    auto files = std::make_unique<MemoryPrivateFiles>();
    auto audio = std::make_unique<RecordingAudio>();
    // The plain pointers are taken before the services are moved into the engine, which owns them
    // from then on.
    clock_ = clock.get();
    random_ = random.get();
    log_ = log.get();
    // Null when the caller brought a store, so settings() must not be called then; the same goes
    // for files().
    settings_ = options.settings ? nullptr : settings.get();
    files_ = options.files ? nullptr : files.get();
    audio_ = audio.get();
    services.clock = std::move(clock);
    services.random = std::move(random);
    services.log = std::move(log);
    services.settings = options.settings ? std::move(options.settings) : std::move(settings);
    services.files = options.files ? std::move(options.files) : std::move(files);
    services.audio = std::move(audio);
    services.http = options.http ? std::move(options.http) : std::make_unique<OfflineHttpClient>();
    if (options.rooms) services.rooms = std::move(options.rooms);
    if (options.games) services.games = std::move(options.games);
    engine_ = std::make_unique<Engine>(std::move(services));
    // This comes last because the time source reads the engine, which has only just been built.
    audio_->setTimeSource([engine = engine_.get()] { return engine->realNow(); });
}

void HeadlessDriver::step(Micros delta) {
    engine_->frame(delta);
}

bool HeadlessDriver::loadScene(const std::string& name, double timeoutSeconds) {
    auto load = engine_->loadSceneAsync(name);
    return advanceUntil([&] { return load->isDone; }, timeoutSeconds);
}

// Unpaced, the target comes back unchanged. Paced, it waits for the end of one frame, then allows
// more if real time has got further: from 0 with a step of 16,667 and a target of 1,000,000, a
// reachable time of 50,000 returns 50,000.
Micros HeadlessDriver::paceTowards(Micros until) {
    if (!pacing_) return until;
    const Micros frameEnd = std::min(until, engine_->realNow() + frameStep_);
    pacing_->waitUntil(frameEnd);
    return std::max(frameEnd, std::min(until, pacing_->reachable()));
}

void HeadlessDriver::stepTowards(Micros until) {
    until = paceTowards(until);
    // If skipping got all the way to the target, there is no frame left to run. Otherwise the next
    // frame runs below.
    if (skipQuietFrames_ && engine_->skipQuietFrames(frameStep_, until) > 0 && engine_->realNow() >= until)
        return;
    Micros delta = std::min(frameStep_, until - engine_->realNow());
    // A wait due in 5,000 microseconds cuts a step of 16,667 to 5,000, so the frame lands on it. A
    // wait of 0 is left out, as it would make a frame in which no time passes.
    if (auto wait = engine_->realTimeToNextWait(); wait && *wait > 0) delta = std::min(delta, *wait);
    step(delta);
}

void HeadlessDriver::advanceTo(double realSeconds) {
    Micros target = toMicros(realSeconds);
    while (engine_->realNow() < target)
        stepTowards(target);
}

void HeadlessDriver::advance(double seconds) {
    advanceTo(toSeconds(engine_->realNow() + toMicros(seconds)));
}

// The condition is read before the deadline, so one that already holds runs no frame, and one that
// comes true in the last frame still counts.
bool HeadlessDriver::advanceUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    Micros deadline = engine_->realNow() + toMicros(timeoutSeconds);
    while (!condition()) {
        if (engine_->realNow() >= deadline) return false;
        stepTowards(deadline);
    }
    return true;
}

void HeadlessDriver::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Called only for its waiting; the step stays one full frame whatever it returns.
        paceTowards(engine_->realNow() + frameStep_);
        step(frameStep_);
    }
}

PressResult HeadlessDriver::press(std::string_view name, int tapCount) {
    GameObject* object = engine_->find(name);
    if (!object) return engine_->findIncludingInactive(name) ? PressResult::Hidden : PressResult::NotFound;
    auto* control = object->getComponent<Selectable>();
    if (!control || !control->enabled()) return PressResult::NotAControl;
    if (!control->interactable) return PressResult::NotInteractable;
    Vec2 at = object->worldPosition();
    // The topmost control under the point must be this very one; anything else there would take
    // the finger's touch.
    if (selectableAt(raycast(*engine_, at)) != control) return PressResult::Blocked;
    tap(at, tapCount);
    return PressResult::Pressed;
}

// Both phases are queued before the one frame, so press and release arrive together with no time
// between them.
void HeadlessDriver::tap(Vec2 position, int tapCount) {
    engine_->input().queueTouch({0, TouchPhase::Began, position, tapCount});
    engine_->input().queueTouch({0, TouchPhase::Ended, position, tapCount});
    step(0);
}

void HeadlessDriver::back() {
    engine_->input().queueKey(Key::Back);
    step(0);
}

void HeadlessDriver::type(const std::string& utf8) {
    engine_->input().queueText(utf8);
    step(0);
}

void HeadlessDriver::key(Key key) {
    engine_->input().queueKey(key);
    step(0);
}

// The object's own label wins, then the first direct child that has one; deeper descendants are
// not searched.
std::string HeadlessDriver::text(std::string_view name) const {
    GameObject* object = engine_->find(name);
    if (!object) return {};
    if (auto* label = object->getComponent<Text>()) return label->text;
    for (const auto& child : object->children())
        if (auto* label = child->getComponent<Text>()) return label->text;
    return {};
}

// Reads only the control's own flag: unlike press, it does not check whether the control is
// enabled or covered.
bool HeadlessDriver::interactable(std::string_view name) const {
    GameObject* object = engine_->find(name);
    auto* control = object ? object->getComponent<Selectable>() : nullptr;
    return control && control->interactable;
}

} // namespace semailles::platform
