#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

inline constexpr const char* kSceneTutorielPart2 = "TutorielPart2";

// Registers the tutorial's guided match "TutorielPart2": the match scene and its guide's boxes, bubbles and
// arrows.
void registerTutorielPart2Scene(platform::Engine& engine);

} // namespace semailles::match
