#pragma once

#include <string_view>

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// Registers the four boss scenes, "PartieGeneral", "PartieGriot", "PartieMarchand" and "PartieBigBoss": the
// match scene with the story's seed objects "PH1".."PH32" and "PB1".."PB32", the clock, the swap and the
// storm.
void registerBossScenes(platform::Engine& engine);

// Whether a scene of that name is a match: "Jeu", a boss's, a challenge's or the tutorial's.
bool estSceneDeMatch(std::string_view nom);

} // namespace semailles::match
