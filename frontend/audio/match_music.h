#pragma once

namespace semailles::platform {
class Scene;
}

namespace semailles::frontend {

// The match scene's music: the main theme stops as the scene starts, and the playlist of the
// match's tunes plays on "AudioJeu", where the music button of the scene finds it.
void addMatchMusic(platform::Scene& scene);
inline constexpr const char* kMatchMusicPart = "match music";

} // namespace semailles::frontend
