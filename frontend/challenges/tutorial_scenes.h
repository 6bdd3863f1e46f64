#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// Registers the tutorial's first two scenes: the opening "TutorielDebut" and the tour of the mode menu
// "TutorielPart1". The guided match "TutorielPart2" belongs to the match layer.
void registerTutorialScenes(platform::Engine& engine);

} // namespace semailles::frontend
