#pragma once

#include "platform/engine/geometry.h"
#include "platform/sdl/camera_fitter.h"
#include "platform/sdl/scene_renderer.h"

#include <SDL.h>

#include <optional>

namespace semailles::platform {
class Engine;
}

namespace semailles::platform::sdl {

// Turns window events into the engine's touches and keys: the left mouse button is a finger
// (a double click a tap count of 2), Escape is the back key, closing the window quits.
class PointerInput {
public:
    // `viewport` is where the picture sits, in the window's coordinates.
    void handle(const SDL_Event& event, const Viewport& viewport, Engine& engine);
    PointerFeedback feedback(const Engine& engine) const;

private:
    std::optional<Vec2> hover_;
    std::optional<Vec2> pressedAt_; // set while the button is down after a press on the picture
};

} // namespace semailles::platform::sdl
