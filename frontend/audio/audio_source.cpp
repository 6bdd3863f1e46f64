/*
 * Forwards an object's sound calls to the audio service, creating the service's source at the
 * first call that needs an id. Asking whether it plays or how long the clip lasts creates nothing.
 */
#include "frontend/audio/audio_source.h"

#include "platform/engine/engine.h"

namespace semailles::frontend {

platform::AudioSourceId AudioSource::id() {
    if (!id_) id_ = engine().audio().createSource();
    return *id_;
}

void AudioSource::play() {
    // With no clip set, this does nothing and leaves a clip already playing alone.
    if (!clip.empty()) engine().audio().play(id(), clip, loop);
}
void AudioSource::playOneShot(const std::string& oneShot) { engine().audio().playOneShot(id(), oneShot); }
void AudioSource::pause() { engine().audio().pause(id()); }
void AudioSource::unpause() { engine().audio().unpause(id()); }
void AudioSource::stop() { engine().audio().stop(id()); }
bool AudioSource::isPlaying() const { return id_ && engine().audio().isPlaying(*id_); }
double AudioSource::clipSeconds() const { return clip.empty() ? 0 : engine().audio().clipSeconds(clip); }
void AudioSource::setVolume(float volume) { engine().audio().setVolume(id(), volume); }

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    engine().audio().setMute(id(), mute);
}

void AudioSource::onDestroy() {
    if (id_) engine().audio().destroySource(*id_);
    // Forgetting the id keeps a second call from destroying the same source twice.
    id_.reset();
}

} // namespace semailles::frontend
