/*
 * Simulates playback by arithmetic on the given clock: nothing runs in the background, and whether
 * a voice has ended is worked out when asked. Each voice keeps the time played before its last
 * resume and the moment of that resume. Pausing folds the running time in, resuming moves the
 * mark. Without a time source the clock stays at 0, so a clip of positive length never ends.
 */
#include "platform/audio/recording_audio.h"

#include <algorithm>

namespace semailles::platform {

RecordingAudio::RecordingAudio(ClipLength length) : length_(std::move(length)) {}

AudioSourceId RecordingAudio::createSource() {
    AudioSourceId id{nextId_++};
    sources_[id.value] = {};
    return id;
}

// Past events of the source stay in the log.
void RecordingAudio::destroySource(AudioSourceId source) { sources_.erase(source.value); }

Micros RecordingAudio::elapsed(const Source& s, const Voice& v) const {
    // With 300 already played and resumed at 1000, a running voice at 1200 has played 500; a held
    // one stays at 300.
    return v.played + (running(s) ? now() - v.resumedAt : 0);
}

// Call it only while the source is running, before the pause flag changes; otherwise the time
// spent paused would be counted as played.
void RecordingAudio::hold(Source& s) {
    Micros t = now();
    auto fold = [&](Voice& v) { v.played += t - v.resumedAt; v.resumedAt = t; };
    fold(s.main);
    for (Voice& v : s.oneShots) fold(v);
}

// Moving the mark to the present leaves the pause out of the count.
void RecordingAudio::resume(Source& s) {
    Micros t = now();
    s.main.resumedAt = t;
    for (Voice& v : s.oneShots) v.resumedAt = t;
}

RecordingAudio::Voice RecordingAudio::start(const std::string& clip, bool loop) const {
    return {clip, length_(clip), 0, now(), loop};
}

// The clip logged is the source's main one, so play must set it before recording. Events other
// than volume changes and one-shots carry the default volume of 1, not the source's.
void RecordingAudio::record(Action action, AudioSourceId id, float volume) {
    auto it = sources_.find(id.value);
    events_.push_back({action, id, it == sources_.end() ? std::string() : it->second.main.clip, volume});
}

void RecordingAudio::play(AudioSourceId source, const std::string& clip, bool loop) {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return;
    it->second.main = start(clip, loop);
    it->second.hasClip = true;
    it->second.paused = false;
    record(Action::Play, source);
}

void RecordingAudio::playOneShot(AudioSourceId source, const std::string& clip) {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return;
    Source& s = it->second;
    // Ended one-shots are dropped here, which keeps the list from growing with every call.
    std::erase_if(s.oneShots, [&](const Voice& v) { return over(s, v); });
    s.oneShots.push_back(start(clip, false));
    // Logged directly, because record would name the main clip instead of this one.
    events_.push_back({Action::PlayOneShot, source, clip, s.volume});
}

void RecordingAudio::pause(AudioSourceId source) {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return;
    // Under the global pause the time is already folded in, and folding again would add the paused
    // stretch.
    if (!it->second.paused && !pausedAll_) hold(it->second);
    it->second.paused = true;
    record(Action::Pause, source);
}

void RecordingAudio::unpause(AudioSourceId source) {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return;
    // Under the global pause the clock must stay stopped; setPausedAll restarts it.
    if (it->second.paused && !pausedAll_) resume(it->second);
    it->second.paused = false;
    record(Action::Unpause, source);
}

void RecordingAudio::stop(AudioSourceId source) {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return;
    // The clip's name is kept in `main`, so the stop event can still give it.
    it->second.hasClip = false;
    it->second.oneShots.clear();
    record(Action::Stop, source);
}

bool RecordingAudio::isPlaying(AudioSourceId source) const {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return false;
    const Source& s = it->second;
    // A paused voice that has not reached its length still counts as playing; audible is the
    // stricter test.
    if (s.hasClip && !over(s, s.main)) return true;
    return std::any_of(s.oneShots.begin(), s.oneShots.end(), [&](const Voice& v) { return !over(s, v); });
}

void RecordingAudio::setVolume(AudioSourceId source, float volume) {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    record(Action::Volume, source, it->second.volume);
}

void RecordingAudio::setMute(AudioSourceId source, bool mute) {
    auto it = sources_.find(source.value);
    if (it == sources_.end()) return;
    it->second.mute = mute;
    record(mute ? Action::Mute : Action::Unmute, source);
}

void RecordingAudio::setPausedAll(bool paused) {
    // Needed for correctness: a second pause would fold the time since the first one into every
    // running voice.
    if (paused == pausedAll_) return;
    // Sources paused on their own are skipped: their time is already folded in, and they must stay
    // stopped afterwards.
    for (auto& [id, s] : sources_)
        if (!s.paused) paused ? hold(s) : resume(s);
    pausedAll_ = paused;
}

std::vector<std::string> RecordingAudio::clipsPlayed(AudioSourceId source) const {
    std::vector<std::string> clips;
    for (const Event& e : events_)
        if (e.source == source && (e.action == Action::Play || e.action == Action::PlayOneShot)) clips.push_back(e.clip);
    return clips;
}

bool RecordingAudio::audible(AudioSourceId source) const {
    auto it = sources_.find(source.value);
    return it != sources_.end() && isPlaying(source) && running(it->second) && !it->second.mute;
}

float RecordingAudio::volume(AudioSourceId source) const {
    auto it = sources_.find(source.value);
    return it == sources_.end() ? 0 : it->second.volume;
}

} // namespace semailles::platform
