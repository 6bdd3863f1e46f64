#pragma once

#include <string>

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The persistent object that holds the loading screen.
inline constexpr const char* kGameManagerTemplate = "GameManager";
inline constexpr const char* kGameManagerClone = "GameManager(Clone)";

class LoadLevel;

// The persistent loading screen's component; none before the persistent object exists.
LoadLevel* persistentLoadLevel(platform::Engine& engine);

// Loads a scene behind the persistent loading screen (at once when there is none).
void loadScene(platform::Engine& engine, const std::string& name);

} // namespace semailles::frontend
