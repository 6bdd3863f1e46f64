#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/ui/image.h"

#include <SDL.h>

namespace semailles::platform::sdl {

// A rectangle of an object's local space (centre origin, y down) with the part of the
// texture it shows.
struct LocalRect {
    float left, top, right, bottom;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Draws the rectangle through `toScreen`, textured (or a plain colour when texture is null),
// tinted by `color` with its alpha.
void drawRect(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2& toScreen, const LocalRect& rect, Color color);

// Draws the part of a picture of `size` that a fill amount shows: horizontal from the left,
// vertical from the bottom, radial clockwise from the top.
void drawFilled(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2& toScreen, Vec2 size, Color color,
                FillMethod method, float fillAmount);

} // namespace semailles::platform::sdl
