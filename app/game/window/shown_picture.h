#pragma once

#include "platform/sdl/camera_fitter.h"

#include <cstdint>

namespace semailles::platform {
class Engine;
}

namespace semailles::platform::sdl {

// Where the picture sits on a screen of w x h pixels, turned when the scene asks it.
Viewport shownViewport(int w, int h, Engine& engine);

// Changes whenever the picture to show does: the scene, or the picture turned.
std::uint64_t shownPictureFingerprint(Engine& engine);

} // namespace semailles::platform::sdl
