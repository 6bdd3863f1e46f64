#pragma once

#include "platform/services/audio.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace semailles::platform {

// Sound through SDL2_mixer: each source owns a channel for its clip and borrows more for its
// one-shots. Clips are synthesized the first time they are played; a clip the synthesizer does not know is
// read from "<name>.wav" in the first of the clip folders that holds it (the story's voices).
class MixerAudio final : public AudioService {
public:
    // nullptr when the machine has no sound output to open.
    static std::unique_ptr<MixerAudio> open(std::string& error, std::vector<std::filesystem::path> clipFolders = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    AudioSourceId createSource() override;
    void destroySource(AudioSourceId source) override;
    void play(AudioSourceId source, const std::string& clip, bool loop) override;
    void playOneShot(AudioSourceId source, const std::string& clip) override;
    void pause(AudioSourceId source) override;
    void unpause(AudioSourceId source) override;
    void stop(AudioSourceId source) override;
    bool isPlaying(AudioSourceId source) const override;
    double clipSeconds(const std::string& clip) override;
    void setVolume(AudioSourceId source, float volume) override;
    void setMute(AudioSourceId source, bool mute) override;
    void setPausedAll(bool paused) override;
    bool pausedAll() const override { return pausedAll_; }

private:
    MixerAudio() = default;
    struct Clip {
        std::vector<std::int16_t> frames; // interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };
    struct Source {
        int channel = -1;
        std::vector<int> oneShotChannels;
        float volume = 1;
        bool mute = false;
        bool paused = false;
    };
    Mix_Chunk* chunk(const std::string& clip);
    int takeChannel();
    void applyVolume(const Source& s) const;
    Source* find(AudioSourceId id);

    Mix_Chunk* fromFile(const std::string& name) const;

    std::vector<std::filesystem::path> clipFolders_;
    std::map<std::string, Clip> clips_;
    std::map<int, Source> sources_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    int nextId_ = 1;
    bool pausedAll_ = false;
};

} // namespace semailles::platform
