/*
 * Plays clips on numbered SDL_mixer channels. A request finds its source by id, gets the clip from
 * the cache through chunk, sets the channel's volume and starts it; requests for an unknown source
 * do nothing. Channels taken by a source go back to a shared pool when it is destroyed. The global
 * pause lies over each source's own pause, and sound resumes only when both are off.
 */
#include "platform/audio/mixer_audio.h"

#include "platform/audio/quiet_alsa.h"
#include "platform/audio/synth/clip_catalog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace semailles::platform {

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error, std::vector<std::filesystem::path> clipFolders) {
    // Stays in force until open returns, whichever way it returns.
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No allowed changes: the mixer converts to the device, so clips stay 44.1 kHz stereo.
    if (Mix_OpenAudioDevice(synth::sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        // Gives back the subsystem acquired above, since no MixerAudio exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->clipFolders_ = std::move(clipFolders);
    // Made now, so that the first click does not wait for its sound; tunes are made when played.
    for (std::string_view clip : synth::effectClipNames()) audio->chunk(std::string(clip));
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    // The order matters: channels are halted before the chunks they read are freed, and chunks are
    // freed before the mixer closes. Silent entries hold null, which Mix_FreeChunk ignores.
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Null means the clip is silent, and callers must check for it. The result is cached either way,
// so a missing file is looked for only once.
Mix_Chunk* MixerAudio::chunk(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.chunk;
    Clip& clip = clips_[name]; // an unknown name stays cached as silent
    auto pcm = synth::synthesizeClip(name);
    if (!pcm) return clip.chunk = fromFile(name);
    std::vector<std::int16_t> mono = pcm->toInt16();
    clip.frames.resize(mono.size() * 2);
    // Each mono sample goes to both ears: {5, 9} becomes {5, 5, 9, 9}.
    for (std::size_t i = 0; i < mono.size(); ++i) clip.frames[2 * i] = clip.frames[2 * i + 1] = mono[i];
    // The mixer does not copy these samples: the chunk points into `frames`, which must not be
    // resized or freed while the chunk exists. std::map keeps the entry in place as other clips
    // are added.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.frames.data()),
                                   static_cast<Uint32>(clip.frames.size() * sizeof(std::int16_t)));
    return clip.chunk;
}

// Loads and caches the clip if needed. At 44100 × 2 × 2 = 176400 bytes per second, a chunk of
// 88200 bytes lasts 0.5 s.
double MixerAudio::clipSeconds(const std::string& clip) {
    // The output was opened as 16-bit stereo at the synthesizer's rate, and every chunk is in that form.
    constexpr double bytesPerSecond = synth::sampleRate * 2 * sizeof(std::int16_t);
    const Mix_Chunk* c = chunk(clip);
    return c ? c->alen / bytesPerSecond : 0;
}

Mix_Chunk* MixerAudio::fromFile(const std::string& name) const {
    // Clip names are the game's own, but a name still never leaves its folder.
    const std::filesystem::path relative = std::filesystem::path(name + ".wav").lexically_normal();
    // Normalizing gathers any remaining ".." at the front, so the first element is enough to test:
    // "a/../../b.wav" becomes "../b.wav" and is refused.
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") return nullptr;
    for (const auto& folder : clipFolders_) {
        std::error_code ignored;
        // With the error code, a folder that cannot be read counts as not holding the file, and
        // the search goes on instead of throwing.
        if (std::filesystem::is_regular_file(folder / relative, ignored))
            return Mix_LoadWAV((folder / relative).string().c_str());
    }
    return nullptr;
}

// Returned channels are reused before the mixer is asked for more. Channels count from 0, so
// growing to 4 hands out channel 3.
int MixerAudio::takeChannel() {
    if (!freeChannels_.empty()) {
        int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    Mix_AllocateChannels(++channelCount_);
    return channelCount_ - 1;
}

MixerAudio::Source* MixerAudio::find(AudioSourceId id) {
    auto it = sources_.find(id.value);
    return it == sources_.end() ? nullptr : &it->second;
}

void MixerAudio::applyVolume(const Source& s) const {
    // Muting leaves `volume` untouched, so unmuting brings the old level back. A volume of 0.5
    // gives 64 of the mixer's 128.
    int volume = s.mute ? 0 : static_cast<int>(s.volume * MIX_MAX_VOLUME);
    Mix_Volume(s.channel, volume);
    for (int c : s.oneShotChannels) Mix_Volume(c, volume);
}

AudioSourceId MixerAudio::createSource() {
    AudioSourceId id{nextId_++};
    sources_[id.value].channel = takeChannel();
    return id;
}

void MixerAudio::destroySource(AudioSourceId id) {
    Source* s = find(id);
    if (!s) return;
    // Halted before it returns to the pool, so the next owner does not inherit a running sound.
    Mix_HaltChannel(s->channel);
    freeChannels_.push_back(s->channel);
    for (int c : s->oneShotChannels) {
        Mix_HaltChannel(c);
        freeChannels_.push_back(c);
    }
    sources_.erase(id.value);
}

void MixerAudio::play(AudioSourceId id, const std::string& clip, bool loop) {
    Source* s = find(id);
    if (!s) return;
    // Comes before the clip lookup, so asking for a silent clip still ends the previous one.
    // One-shots keep running.
    Mix_HaltChannel(s->channel);
    s->paused = false;
    if (Mix_Chunk* c = chunk(clip)) {
        // A mixer channel keeps its volume, and a reused one would otherwise play at its former
        // owner's level.
        applyVolume(*s);
        Mix_PlayChannel(s->channel, c, loop ? -1 : 0);
        // Started and then held, so that the clip begins when the global pause ends.
        if (pausedAll_) Mix_Pause(s->channel);
    }
}

void MixerAudio::playOneShot(AudioSourceId id, const std::string& clip) {
    Source* s = find(id);
    Mix_Chunk* c = s ? chunk(clip) : nullptr;
    if (!c) return;
    // A paused channel counts as playing, so a held one-shot is not overwritten. When none is
    // idle, the source takes another channel and keeps it until destroyed.
    auto idle = std::find_if(s->oneShotChannels.begin(), s->oneShotChannels.end(), [](int ch) { return !Mix_Playing(ch); });
    int channel = idle != s->oneShotChannels.end() ? *idle : s->oneShotChannels.emplace_back(takeChannel());
    applyVolume(*s);
    Mix_PlayChannel(channel, c, 0);
    if (pausedAll_ || s->paused) Mix_Pause(channel);
}

void MixerAudio::pause(AudioSourceId id) {
    if (Source* s = find(id)) {
        s->paused = true;
        Mix_Pause(s->channel);
        for (int c : s->oneShotChannels) Mix_Pause(c);
    }
}

void MixerAudio::unpause(AudioSourceId id) {
    Source* s = find(id);
    if (!s) return;
    s->paused = false;
    // Only the flag changes under the global pause; setPausedAll(false) resumes the source later.
    if (pausedAll_) return;
    Mix_Resume(s->channel);
    for (int c : s->oneShotChannels) Mix_Resume(c);
}

void MixerAudio::stop(AudioSourceId id) {
    if (Source* s = find(id)) {
        Mix_HaltChannel(s->channel);
        for (int c : s->oneShotChannels) Mix_HaltChannel(c);
    }
}

bool MixerAudio::isPlaying(AudioSourceId id) const {
    auto it = sources_.find(id.value);
    if (it == sources_.end()) return false;
    const Source& s = it->second;
    // The mixer counts paused channels as playing, as the interface asks.
    return Mix_Playing(s.channel) ||
           std::any_of(s.oneShotChannels.begin(), s.oneShotChannels.end(), [](int c) { return Mix_Playing(c) != 0; });
}

void MixerAudio::setVolume(AudioSourceId id, float volume) {
    if (Source* s = find(id)) {
        s->volume = std::clamp(volume, 0.0f, 1.0f);
        applyVolume(*s);
    }
}

void MixerAudio::setMute(AudioSourceId id, bool mute) {
    if (Source* s = find(id)) {
        s->mute = mute;
        applyVolume(*s);
    }
}

void MixerAudio::setPausedAll(bool paused) {
    pausedAll_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Goes source by source, since resuming every channel at once would wake the sources paused on
    // their own.
    for (auto& [id, s] : sources_) {
        if (s.paused) continue;
        Mix_Resume(s.channel);
        for (int c : s.oneShotChannels) Mix_Resume(c);
    }
}

} // namespace semailles::platform
