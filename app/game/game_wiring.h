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

inline constexpr const char* firstScene = "Lancement";

} // namespace semailles::app
