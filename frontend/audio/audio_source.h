#pragma once

#include "platform/engine/component.h"
#include "platform/services/audio.h"

#include <optional>
#include <string>

namespace semailles::frontend {

// An object's voice on the audio service: one clip at a time, one-shots beside it.
class AudioSource : public platform::Component {
public:
    std::string clip;
    bool loop = false;

    void play();
    void playOneShot(const std::string& oneShot);
    void pause();
    void unpause();
    void stop();
    bool isPlaying() const;
    // The length of `clip`, in seconds.
    double clipSeconds() const;
    void setVolume(float volume);
    void setMute(bool mute);
    bool mute() const { return mute_; }

    void onDestroy() override;

private:
    platform::AudioSourceId id();
    std::optional<platform::AudioSourceId> id_;
    bool mute_ = false;
};

} // namespace semailles::frontend
