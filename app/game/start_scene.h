#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The first screen until the menus exist: the game's name, the languages, the demo screens
// (registered with it) and a way out.
void registerStartScene(platform::Engine& engine);
inline constexpr const char* startSceneName = "Start";

} // namespace semailles::app
