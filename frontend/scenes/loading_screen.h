#pragma once

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

class LoadLevel;

// Adds a LoadLevel with its loading screen (hidden until a load starts) under `holder`.
LoadLevel& addLoadingScreen(platform::GameObject& holder);

} // namespace semailles::frontend
