#pragma once

#include <string>

namespace semailles::frontend {

// Process-wide values of the map (the zone being launched is match::MapMatch).
struct CarteState {
    std::string etatBlason; // the player's team while the map is open: "Rouge", else "Bleu"
};

// Gold prices of the three attacks.
inline constexpr int nbOrFleche = 1;
inline constexpr int nbOrEclair = 10;
inline constexpr int nbOrMeteore = 25;

} // namespace semailles::frontend
