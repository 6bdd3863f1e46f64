#pragma once

#include "platform/engine/virtual_time.h"
#include "platform/services/audio.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace semailles::platform {

// Audio with no output: keeps what was asked so that tests read what played, and runs clips on
// the time it is given (a headless driver's virtual time) so that their ends fall exactly.
class RecordingAudio final : public AudioService {
public:
    enum class Action { Play, PlayOneShot, Pause, Unpause, Stop, Volume, Mute, Unmute };
    struct Event {
        Action action;
        AudioSourceId source;
        std::string clip; // the source's clip at the time
        float volume = 1;
    };

    using ClipLength = std::function<Micros(const std::string& clip)>;
    explicit RecordingAudio(ClipLength length = [](const std::string&) { return toMicros(1); });

    void setTimeSource(std::function<Micros()> now) { now_ = std::move(now); }

    AudioSourceId createSource() override;
    void destroySource(AudioSourceId source) override;
    void play(AudioSourceId source, const std::string& clip, bool loop) override;
    void playOneShot(AudioSourceId source, const std::string& clip) override;
    void pause(AudioSourceId source) override;
    void unpause(AudioSourceId source) override;
    void stop(AudioSourceId source) override;
    bool isPlaying(AudioSourceId source) const override;
    double clipSeconds(const std::string& clip) override { return toSeconds(length_(clip)); }
    void setVolume(AudioSourceId source, float volume) override;
    void setMute(AudioSourceId source, bool mute) override;
    void setPausedAll(bool paused) override;
    bool pausedAll() const override { return pausedAll_; }

    const std::vector<Event>& events() const { return events_; }
    // The clips started on a source (plays and one-shots), in order.
    std::vector<std::string> clipsPlayed(AudioSourceId source) const;
    // Whether the source would be heard now: playing, not paused, not muted, output not paused.
    bool audible(AudioSourceId source) const;
    float volume(AudioSourceId source) const;

private:
    struct Voice {
        std::string clip;
        Micros length = 0;
        Micros played = 0;  // before the last resume
        Micros resumedAt = 0;
        bool loop = false;
    };
    struct Source {
        Voice main;
        bool hasClip = false;
        std::vector<Voice> oneShots;
        bool paused = false;
        bool mute = false;
        float volume = 1;
    };

    Micros now() const { return now_ ? now_() : 0; }
    bool running(const Source& s) const { return !s.paused && !pausedAll_; }
    Micros elapsed(const Source& s, const Voice& v) const;
    bool over(const Source& s, const Voice& v) const { return !v.loop && elapsed(s, v) >= v.length; }
    void hold(Source& s);   // folds running time into `played`
    void resume(Source& s); // restarts the running clock
    void record(Action action, AudioSourceId id, float volume = 1);
    Voice start(const std::string& clip, bool loop) const;

    ClipLength length_;
    std::function<Micros()> now_;
    std::map<int, Source> sources_;
    int nextId_ = 1;
    bool pausedAll_ = false;
    std::vector<Event> events_;
};

} // namespace semailles::platform
