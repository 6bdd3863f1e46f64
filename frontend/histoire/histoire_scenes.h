#pragma once

#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// Registers the story's cut-scenes: the opening "Histoire" and the four after a boss's defeat,
// "HistoireLoukouza", "HistoireMakoko", "HistoireVeyzo" and "HistoireFin".
void registerHistoireScenes(platform::Engine& engine);

// The voice clip of story text n (1 to 11), as the build makes it.
std::string voixHistoire(int n);

} // namespace semailles::frontend
