/*
 * Fits a 16:9 picture into the screen and converts points between that picture and the canvas,
 * also when it is turned by 180 degrees.
 */
#include "platform/sdl/camera_fitter.h"

namespace semailles::platform::sdl {

Viewport fitPicture(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {0, 0, 0, 0};
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float r = (w / h) / (16.0f / 9.0f);
    // 1920x1200 gives r = 0.9, so a 1920x1080 picture with 60 above; 2400x1080 gives r = 1.25, so
    // 1920 wide with 240 at the left.
    if (r < 1) return {0, h * (1 - r) / 2, w, h * r};
    float width = w / r;
    return {(w - width) / 2, 0, width, h};
}

Affine2 canvasToScreen(const Viewport& v) {
    const float k = v.width / canvasWidth;
    if (v.turned) return {-k, 0, 0, -k, v.x + v.width, v.y + v.height};
    return {k, 0, 0, k, v.x, v.y};
}

Vec2 screenToCanvasUnbounded(const Viewport& v, float x, float y) {
    if (v.width <= 0 || v.height <= 0) return {};
    Vec2 p{(x - v.x) * canvasWidth / v.width, (y - v.y) * canvasHeight / v.height};
    if (v.turned) p = {canvasWidth - p.x, canvasHeight - p.y};
    return p;
}

std::optional<Vec2> screenToCanvas(const Viewport& v, float x, float y) {
    Vec2 p = screenToCanvasUnbounded(v, x, y);
    // The right and bottom edges count as outside.
    if (v.width <= 0 || p.x < 0 || p.y < 0 || p.x >= canvasWidth || p.y >= canvasHeight) return std::nullopt;
    return p;
}

} // namespace semailles::platform::sdl
