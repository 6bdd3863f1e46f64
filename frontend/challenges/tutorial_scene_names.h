#pragma once

namespace semailles::frontend {

// The tutorial's scenes after its opening "TutorielDebut" (scene_names.h), and the story it leads into.
inline constexpr const char* kSceneTutorielPart1 = "TutorielPart1";
inline constexpr const char* kSceneTutorielPart2 = "TutorielPart2";

} // namespace semailles::frontend
