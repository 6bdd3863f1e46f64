/*
 * Keeps one main theme alive across scenes and lets small starter components play or stop it. The
 * first instance persists; a later one destroys itself in awake(), so returning to its scene does
 * not restart the music.
 */
#include "frontend/audio/music_between_scene.h"

#include "frontend/audio/audio_clip_names.h"
#include "frontend/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace semailles::frontend {

void MusicBetweenScene::awake() {
    for (MusicBetweenScene* other : engine().findComponents<MusicBetweenScene>(true))
        if (other != this) {
            gameObject().destroy();
            return;
        }
    // The topmost parent is the one kept, since a child would go when its parent is destroyed.
    platform::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine().dontDestroyOnLoad(*root);
    source_ = gameObject().getComponent<AudioSource>();
    if (!source_) source_ = &gameObject().addComponent<AudioSource>();
    if (source_->clip.empty()) source_->clip = clips::theme;
    source_->loop = true;
}

void MusicBetweenScene::PlayMusic() {
    // A theme already under way is left to run on rather than started over.
    if (source_ && !source_->isPlaying()) source_->play();
}

void MusicBetweenScene::StopMusic() {
    if (source_) source_->stop();
}

bool MusicBetweenScene::playing() const { return source_ && source_->isPlaying(); }

namespace {

MusicBetweenScene* mainTheme(platform::Engine& engine) {
    // A copy being destroyed may still be listed, and it has no source because its awake()
    // returned early, so choosing it would do nothing.
    for (MusicBetweenScene* music : engine.findComponents<MusicBetweenScene>())
        if (!music->gameObject().destroyRequested()) return music; // not a copy on its way out
    return nullptr;
}

} // namespace

void ActiverMusicPrincipale::start() {
    if (auto* music = mainTheme(engine())) music->PlayMusic();
}

void StopMusicPrincipale::start() {
    if (auto* music = mainTheme(engine())) music->StopMusic();
}

} // namespace semailles::frontend
