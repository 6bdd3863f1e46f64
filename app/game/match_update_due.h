#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// Tells the engine when the match scene's per-frame components have work, so that loops can
// rest (or skip frames on virtual time) while the match waits: a hole reacts to a touch taken,
// the game manager to a hole chosen, the shared steps to a double tap.
void declareMatchUpdateDue(platform::Engine& engine);

} // namespace semailles::app
