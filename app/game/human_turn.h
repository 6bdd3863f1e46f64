#pragma once

#include "board/hole.h"
#include "board/side.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The side this device's player plays: the bottom one, but the blue player's of an online match.
board::Side playerSide(platform::Engine& engine);

// This device's player may touch a hole now: it is their move, their touch targets are shown and
// no touched hole is waiting to be played. Only meaningful while the match scene is loaded.
bool humanMayTouch(platform::Engine& engine);

// The player's move as the hint would play it, or the first playable hole should the search name
// an unplayable one. The blue player of an online match gets a two-ply lookahead instead, the hint
// reading the bottom side only.
board::HoleCoord hintedHumanMove(platform::Engine& engine);

} // namespace semailles::app
