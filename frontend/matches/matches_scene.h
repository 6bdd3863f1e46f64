#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// Registers the "Matches" scene, reached from the hub.
void registerMatchesScene(platform::Engine& engine);

} // namespace semailles::frontend
