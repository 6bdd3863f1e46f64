#pragma once

#include "platform/audio/recording_audio.h"
#include "platform/engine/engine.h"
#include "platform/headless/fixed_clock.h"
#include "platform/headless/paced_time.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/scripted_random.h"
#include "platform/settings/memory_private_files.h"
#include "platform/settings/memory_settings_store.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::platform {

enum class PressResult { Pressed, NotFound, Hidden, NotAControl, NotInteractable, Blocked };

struct HeadlessOptions {
    Micros frameStep = 16'667; // 60 frames per second
    LocalDateTime now = {{2026, 12, 23}, 12, 0, 0};
    std::uint32_t rngSeed = 1;
    std::unique_ptr<HttpClient> http; // none: every request fails as offline
    // advance and advanceUntil move the clocks over frames in which nothing would happen
    // (Engine::skipQuietFrames) instead of running them; frames() always runs every frame.
    bool skipQuietFrames = true;
    // A store and a folder of the caller's (scripted play on a real data folder); none: in memory.
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<PrivateFiles> files;
    std::unique_ptr<Rooms> rooms;     // none: connecting fails as offline
    std::unique_ptr<GamesService> games; // none: a HeadlessGamesService
    // Above 0: virtual time runs at most this many times as fast as real time (see Pacing), for a
    // game that plays another process over the network. 0: as fast as the frames run.
    double pace = 0;
    std::unique_ptr<RealTime> realTime; // the pacing's clock; none: the steady clock
};

// Drives an engine with headless services on virtual time: load a scene, press controls by
// name as a finger would, advance time exactly, read what the screen shows.
class HeadlessDriver {
  public:
    explicit HeadlessDriver(HeadlessOptions options = {});

    Engine& engine() { return *engine_; }
    FixedClock& clock() { return *clock_; }
    ScriptedRandom& random() { return *random_; }
    RecordingLog& log() { return *log_; }
    // The in-memory store and files the driver made; only when the options gave none.
    MemorySettingsStore& settings() { return *settings_; }
    MemoryPrivateFiles& files() { return *files_; }
    // What played, on the driver's virtual time.
    RecordingAudio& audio() { return *audio_; }

    // Loads a scene and runs frames until it is the active one; false when it never loads.
    bool loadScene(const std::string& name, double timeoutSeconds = 30);

    // Runs frames until `seconds` of the engine's real time have passed, landing a frame exactly on
    // every timed wait that falls due on the way. Frames in which nothing would happen are skipped,
    // counted but not run (unless the options say otherwise). Paced, no faster than the pace allows.
    void advance(double seconds);
    void advanceTo(double realSeconds);
    // Advances until the condition holds, at most `timeoutSeconds`; true when it held. The
    // condition is read after every frame that runs: it must read the scene, not the clocks.
    bool advanceUntil(const std::function<bool()>& condition, double timeoutSeconds);
    void frames(int count);
    double now() const { return toSeconds(engine_->realNow()); }

    // A tap at the centre of the named control, refused as a real touch would be.
    PressResult press(std::string_view name, int tapCount = 1);
    void tap(Vec2 position, int tapCount = 1);
    void back();
    void type(const std::string& utf8);
    void key(Key key);

    GameObject* find(std::string_view name) const { return engine_->find(name); }
    bool visible(std::string_view name) const { return engine_->find(name) != nullptr; }
    // The text of the named object's label (its own or its first child's); empty when none.
    std::string text(std::string_view name) const;
    bool interactable(std::string_view name) const;

  private:
    void step(Micros delta);
    // Paced: waits for real time to allow the next frame, and says how far skipping may go.
    Micros paceTowards(Micros until);
    // One frame towards `until`: the quiet frames before it skipped, then the next that has work.
    void stepTowards(Micros until);

    FixedClock* clock_;
    ScriptedRandom* random_;
    RecordingLog* log_;
    MemorySettingsStore* settings_;
    MemoryPrivateFiles* files_;
    RecordingAudio* audio_;
    Micros frameStep_;
    bool skipQuietFrames_;
    std::unique_ptr<RealTime> realTime_;
    std::optional<Pacing> pacing_;
    std::unique_ptr<Engine> engine_;
};

} // namespace semailles::platform
