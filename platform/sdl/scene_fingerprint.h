#pragma once

#include <cstdint>

namespace semailles::platform {
class Engine;
}

namespace semailles::platform::sdl {

// A hash of everything the renderer draws, so that a front end knows when a frame changed
// the picture and can rest while nothing moves.
std::uint64_t sceneFingerprint(const Engine& engine);

} // namespace semailles::platform::sdl
