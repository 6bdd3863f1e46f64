#pragma once

#include "platform/engine/geometry.h"

#include <optional>

namespace semailles::platform::sdl {

inline constexpr int canvasWidth = 1280;
inline constexpr int canvasHeight = 720;

// Where the 16:9 picture sits in a screen, in the screen's pixels, and whether it is shown half a turn
// round (its top-left corner at the bottom right).
struct Viewport {
    float x = 0, y = 0, width = canvasWidth, height = canvasHeight;
    bool turned = false;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// Canvas pixels to the screen's, turned or not.
Affine2 canvasToScreen(const Viewport& viewport);

// Fits the picture as CameraFitter does: with r = (w / h) / (16 / 9), a screen narrower than
// 16:9 (r < 1) keeps the full width and a height of r, centred between bars above and below;
// a wider one keeps the full height and a width of 1 / r, centred between bars at the sides.
Viewport fitPicture(int screenWidth, int screenHeight);

// The canvas point under a screen point; nullopt in the bars, where nothing can be touched.
std::optional<Vec2> screenToCanvas(const Viewport& viewport, float x, float y);
// The same without the bars' test, for a drag that leaves the picture.
Vec2 screenToCanvasUnbounded(const Viewport& viewport, float x, float y);

} // namespace semailles::platform::sdl
