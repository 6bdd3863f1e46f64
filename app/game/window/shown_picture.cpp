#include "app/game/window/shown_picture.h"

#include "platform/engine/picture_turn.h"
#include "platform/sdl/scene_fingerprint.h"

namespace semailles::platform::sdl {

Viewport shownViewport(int w, int h, Engine& engine) {
    Viewport viewport = fitPicture(w, h);
    viewport.turned = pictureTurned(engine);
    return viewport;
}

std::uint64_t shownPictureFingerprint(Engine& engine) {
    // Turning the picture changes every pixel of it, even with the scene unchanged.
    return sceneFingerprint(engine) ^ (pictureTurned(engine) ? 0x9E3779B97F4A7C15u : 0);
}

} // namespace semailles::platform::sdl
