#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Registers the match scene and connects what the match layer reaches through its seams to the
// game's own pieces: texts through the language table, scene changes behind the persistent
// loading screen, sound effects through the audio service.
void wireMatch(platform::Engine& engine);

} // namespace semailles::app
