#pragma once

#include <filesystem>
#include <memory>

namespace semailles::platform {
class Engine;
class WebPages;
class Vibration;
class DesktopNotifications;
} // namespace semailles::platform

namespace semailles::frontend {
class MatchFiles;
}

namespace semailles::app {

// The facilities that differ from one device to another, decided once by the program that starts the
// game. No notifications: the in-game banner alone tells what arrives.
struct Device {
    std::shared_ptr<platform::WebPages> webPages;
    std::shared_ptr<platform::Vibration> vibration;
    std::shared_ptr<platform::DesktopNotifications> notifications;
    std::shared_ptr<frontend::MatchFiles> matchFiles;

    // For headless play: pages and vibrations recorded, match files in memory.
    static Device recording();
    // The desktop's own (desktop_device.cpp, linked by the desktop program alone).
    static Device desktop();
};

// Everything the game is made of, on an engine: its resources, the persistent loading screen,
// the match scene and the menu scenes, and the device's facilities. The first scene is `firstScene`.
void wireGame(platform::Engine& engine, const std::filesystem::path& assets, const Device& device);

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
