#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// "Main Menu": start (to the hub), credits, languages, music and effects, quit with its
// question, the privacy policy, and the rating prompt.
void registerMainMenuScene(platform::Engine& engine);

} // namespace semailles::frontend
