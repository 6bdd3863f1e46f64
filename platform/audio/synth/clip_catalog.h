#pragma once

#include "platform/audio/synth/pcm.h"

#include <optional>
#include <string_view>
#include <vector>

namespace semailles::platform::synth {

// The game's sounds by name, made on demand: "sonpion", "sound" .. "sound8", "theme",
// "jeu1" .. "jeu3". nullopt for a name the game has no sound for.
std::optional<Pcm> synthesizeClip(std::string_view name);

// The short sound effects, quick to make: worth making before the first one is needed.
std::vector<std::string_view> effectClipNames();

} // namespace semailles::platform::synth
