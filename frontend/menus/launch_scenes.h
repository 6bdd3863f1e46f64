#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The launch: the first scene (the loading screen of the launch, `ChargementMenu`), and on the
// first launch only the tribute "SplashRca" and the promotion "ads" before "Main Menu".
void registerLaunchScenes(platform::Engine& engine);

} // namespace semailles::frontend
