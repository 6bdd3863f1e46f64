/*
 * Plays the match's tunes one after another, with the position held in run-wide state that the
 * music button also writes. Each start records when the tune should end, and updateDue() turns
 * that into the next wake-up.
 */
#include "frontend/audio/multiple_song.h"

#include "frontend/audio/audio_flags.h"
#include "frontend/audio/audio_source.h"
#include "platform/engine/engine.h"  // defines Component::state<T>(), used below
#include "platform/engine/game_object.h"

namespace semailles::frontend {

void MultipleSong::awake() {
    source_ = gameObject().getComponent<AudioSource>();
    if (!source_) source_ = &gameObject().addComponent<AudioSource>();
}

void MultipleSong::start() { state<PlaylistState>().index = 0; }

platform::Micros MultipleSong::updateDue() const {
    if (songs.empty() || state<PlaylistState>().estEnPause) return platform::kNever;
    const platform::Micros now = engine().realNow();
    // A 120-second tune started at 10 is due at 130; if it is still playing then, the next look
    // comes at 130.5.
    return tuneEnds_ > now ? tuneEnds_ : now + platform::toMicros(0.5);
}

void MultipleSong::update() {
    auto& playlist = state<PlaylistState>();
    if (songs.empty() || playlist.estEnPause || source_->isPlaying()) return;
    // The index outlives this component, so it may not fit this list.
    if (playlist.index < 0 || playlist.index >= static_cast<int>(songs.size())) playlist.index = 0;
    source_->clip = songs[static_cast<std::size_t>(playlist.index)];
    source_->loop = false;
    source_->play();
    tuneEnds_ = engine().realNow() + platform::toMicros(source_->clipSeconds());
    playlist.indexSonEnCours = playlist.index;
    // Three songs give 0, 1, 2, then 0 again.
    if (++playlist.index == static_cast<int>(songs.size())) playlist.index = 0;
}

} // namespace semailles::frontend
