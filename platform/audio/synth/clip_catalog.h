#pragma once

#include "platform/audio/synth/pcm.h"

#include <optional>
#include <string_view>

namespace semailles::platform::synth {

// The game's sounds by name, made on demand: "sonpion", "sound" .. "sound8", "theme",
// "jeu1" .. "jeu3". nullopt for a name the game has no sound for.
std::optional<Pcm> synthesizeClip(std::string_view name);

} // namespace semailles::platform::synth
