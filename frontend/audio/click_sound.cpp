/*
 * Plays a screen's effects through one source on its own object and runs the music and effects
 * buttons. The music itself belongs to another object's source, looked up by scene at each use.
 * Button state is shared for the run through AudioFlags and PlaylistState, while the paused output
 * is also stored in the settings and applied again when a screen starts.
 */
#include "frontend/audio/click_sound.h"

#include "frontend/audio/audio_flags.h"
#include "frontend/audio/audio_source.h"
#include "frontend/lang/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

void ClickSound::start() {
    applyMuteAll();
    state<PlaylistState>().index = 0;
    source_ = gameObject().getComponent<AudioSource>();
    // Reuses the object's source if it has one, so other components on the object share the same
    // voice.
    if (!source_) source_ = &gameObject().addComponent<AudioSource>();
    source_->clip = sound;
    if (musiqueLabel) musiqueLabel->text = Lang::Get(engine(), "game.musiqueandeffects");
    if (languesLabel) languesLabel->text = Lang::Get(engine(), "game.langues");
    applyMusicState();
    showEffet(state<AudioFlags>().isEffetEnableS);
}

void ClickSound::applyMuteAll() {
    auto& settings = engine().settings();
    // With nothing stored, the output and the picture stay as they are.
    if (!settings.hasKey(keys::isMuteAll)) return;
    bool muted = settings.getString(keys::isMuteAll) == "true";
    engine().audio().setPausedAll(muted);
    showMusic(!muted);
}

AudioSource* ClickSound::musicSource(const std::string& scene) const {
    // The match scene's music sits on its playlist object; every other scene is expected to have
    // it on the camera. Null when the object or its source is absent.
    const char* holder = scene == matchScene ? matchMusicObject : cameraObject;
    platform::GameObject* object = engine().find(holder);
    return object ? object->getComponent<AudioSource>() : nullptr;
}

void ClickSound::applyMusicState() {
    AudioSource* music = musicSource(engine().activeScene().name());
    bool on = state<AudioFlags>().isMusiqueEnableS;
    if (music) {
        // Resumes rather than restarts a clip already under way.
        if (!on) music->pause();
        else if (music->isPlaying()) music->unpause();
        else music->play();
    }
    showMusic(on);
    // Comes after showMusic so that a stored choice has the last word: with the flag on but "true"
    // stored, the button ends up showing the muted picture.
    applyMuteAll();
}

void ClickSound::showMusic(bool on) {
    if (musicButtonImage) musicButtonImage->sprite = on ? imageMusicOn : imageMusicOff;
}

void ClickSound::showEffet(bool on) {
    if (effetButtonImage) effetButtonImage->sprite = on ? imageEffetOn : imageEffetOff;
}

void ClickSound::playSound() {
    // The effects flag is tested here; the effect methods below check no flag, only that start()
    // has set the source.
    if (source_ && state<AudioFlags>().isEffetEnableS) source_->playOneShot(sound);
}
void ClickSound::playSoundApparitionTrou() {
    if (source_) source_->playOneShot(sound2);
}
void ClickSound::playSoundExplosion() {
    if (source_) source_->playOneShot(sound3);
}
void ClickSound::playSoundChrono() {
    // Skipped while the source is playing, so calls in quick succession do not pile up the sound.
    if (source_ && !source_->isPlaying()) source_->playOneShot(sound4);
}
void ClickSound::playSoundTrouNonJouable() {
    if (!source_) return;
    source_->setVolume(0.2f);
    source_->playOneShot(sound5);
}
void ClickSound::playSoundCarte() {
    if (source_) source_->playOneShot(sound6);
}
void ClickSound::playSoundEclair() {
    if (source_) source_->playOneShot(sound7);
}
void ClickSound::playSoundBomb() {
    if (source_) source_->playOneShot(sound8);
}

void ClickSound::stopMusique(const std::string& scene) {
    AudioSource* music = musicSource(scene);
    auto& flags = state<AudioFlags>();
    // Read before the flag flips, so that every step below works from the same value. From music
    // on, a press pauses the source and the output, stores "true", and leaves the flag false.
    bool turningOff = flags.isMusiqueEnableS;
    // A scene without a music source still has its flags, setting and picture updated.
    if (music) {
        if (turningOff) music->pause();
        else if (music->isPlaying()) music->unpause();
        else music->play();
    }
    engine().audio().setPausedAll(turningOff);
    engine().settings().setString(keys::isMuteAll, turningOff ? "true" : "false");
    flags.isMusiqueEnableS = !turningOff;
    // MultipleSong reads this and starts no tune while it is set; otherwise the playlist could
    // move on with the music off.
    state<PlaylistState>().estEnPause = turningOff;
    showMusic(!turningOff);
}

void ClickSound::stopEffet(const std::string& effectsObject) {
    platform::GameObject* object = engine().find(effectsObject);
    AudioSource* effects = object ? object->getComponent<AudioSource>() : nullptr;
    auto& flags = state<AudioFlags>();
    // Also read before the flips: from effects on, a press mutes the named source and leaves both
    // effects flags false.
    bool turningOff = flags.isEffetEnableS;
    if (effects) effects->setMute(turningOff);
    engine().audio().setPausedAll(turningOff);
    engine().settings().setString(keys::isMuteAll, turningOff ? "true" : "false");
    flags.isEffetEnableS = !turningOff;
    flags.isEffetIsDesabled = !turningOff;
    showEffet(!turningOff);
}

} // namespace semailles::frontend
