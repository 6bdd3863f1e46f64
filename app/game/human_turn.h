#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The bottom player may touch a hole now: it is their move, their touch targets are shown and
// no touched hole is waiting to be played. Only meaningful while the match scene is loaded.
bool humanMayTouch(platform::Engine& engine);

} // namespace semailles::app
