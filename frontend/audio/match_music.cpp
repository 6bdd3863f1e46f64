/*
 * Assembles the match's music object from a source, the playlist and the component that stops the
 * main theme.
 */
#include "frontend/audio/match_music.h"

#include "frontend/audio/audio_clip_names.h"
#include "frontend/audio/audio_source.h"
#include "frontend/audio/click_sound.h"
#include "frontend/audio/multiple_song.h"
#include "frontend/audio/music_between_scene.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <iterator>

namespace semailles::frontend {

void addMatchMusic(platform::Scene& scene) {
    auto& audioJeu = scene.createObject(ClickSound::matchMusicObject);
    // Added before the playlist, whose awake() looks for a source on its object and adds one if it
    // finds none.
    audioJeu.addComponent<AudioSource>();
    audioJeu.addComponent<MultipleSong>().songs.assign(std::begin(clips::matchSongs), std::end(clips::matchSongs));
    audioJeu.addComponent<StopMusicPrincipale>();
}

} // namespace semailles::frontend
