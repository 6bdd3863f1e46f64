#pragma once

#include <string>

namespace semailles::platform {

// A playing voice: what an object's audio source is to the game.
struct AudioSourceId {
    int value = 0;
    friend bool operator==(AudioSourceId, AudioSourceId) = default;
};

// Sound output. Clips are named resources ("sonpion", "sound4", "theme"...). A source plays one
// clip at a time; one-shots play beside it at the source's volume. Pausing all output holds
// every source where it is until it is resumed.
class AudioService {
public:
    virtual ~AudioService() = default;

    virtual AudioSourceId createSource() = 0;
    virtual void destroySource(AudioSourceId source) = 0;

    virtual void play(AudioSourceId source, const std::string& clip, bool loop) = 0;
    virtual void playOneShot(AudioSourceId source, const std::string& clip) = 0;
    virtual void pause(AudioSourceId source) = 0;
    virtual void unpause(AudioSourceId source) = 0;
    virtual void stop(AudioSourceId source) = 0;
    // True from a play until its clip (or a one-shot on the source) is over or stopped; a paused
    // source still counts as playing, so that nothing starts over it.
    virtual bool isPlaying(AudioSourceId source) const = 0;
    // How long the clip lasts, in seconds; 0 for one there is no sound for. Asking may make it.
    virtual double clipSeconds(const std::string& clip) = 0;
    virtual void setVolume(AudioSourceId source, float volume) = 0;
    virtual void setMute(AudioSourceId source, bool mute) = 0;

    virtual void setPausedAll(bool paused) = 0;
    virtual bool pausedAll() const = 0;
};

} // namespace semailles::platform
