#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Registers the challenge matches, their menu and the tutorial's scenes.
void wireChallenges(platform::Engine& engine);

} // namespace semailles::app
