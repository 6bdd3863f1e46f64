#pragma once

#include <filesystem>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Everything the game is made of, on an engine: its resources, the persistent loading screen,
// the match scene and the menu scenes, and the device's facilities (the desktop's own, or, for
// headless play, ones that only record). The first scene is `firstScene`.
enum class Device { Desktop, Recording };
void wireGame(platform::Engine& engine, const std::filesystem::path& assets, Device device);

// Throws platform::MissingScenePart, naming the scene and the part, unless every scene hosts the parts
// the other layers add to it (the match's music and networked match, the statistics panels, the hub's
// attack points, the launch scene's games-service sign-in). wireGame ends with it.
void requireSceneParts(const platform::Engine& engine);

// Throws platform::MissingState, naming it, unless every hook the match calls at its moments (quests,
// achievements, leaderboards, profile, statistics, sounds, scenes, screen, archive), every device
// facility and every service the map reaches is wired. wireGame ends with it.
void requireWiredParts(platform::Engine& engine);

inline constexpr const char* firstScene = "Lancement";

} // namespace semailles::app
