#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// Every menu scene: the launch, the first launch's screens, the main menu, the hub, the mode
// menu, the encyclopedia and the tips. The match scene and the persistent loading screen are
// registered before, so that buttons find the scenes they lead to.
void registerMenuScenes(platform::Engine& engine);

} // namespace semailles::frontend
