#pragma once

namespace semailles::frontend::clips {

// The names under which the audio service knows the game's sounds.
inline constexpr const char* sonpion = "sonpion";
inline constexpr const char* theme = "theme";
inline constexpr const char* matchSongs[] = {"jeu1", "jeu2", "jeu3"};

} // namespace semailles::frontend::clips
