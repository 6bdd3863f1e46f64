#pragma once

#include "board/hole.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The bottom player may touch a hole now: it is their move, their touch targets are shown and
// no touched hole is waiting to be played. Only meaningful while the match scene is loaded.
bool humanMayTouch(platform::Engine& engine);

// The bottom player's move as the hint would play it, or the first playable hole should the
// search name an unplayable one.
board::HoleCoord hintedHumanMove(platform::Engine& engine);

} // namespace semailles::app
