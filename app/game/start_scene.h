#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The first screen until the menus exist: the game's name, the languages, the demo screens
// (registered with it) and a way out.
void registerStartScene(platform::Engine& engine);
// It stands in for the world-map hub, where every mode starts and every match returns, until the hub exists.
inline constexpr const char* startSceneName = "Map";

} // namespace semailles::app
