#include "platform/sdl/canvas_painter.h"

#include <cmath>

namespace semailles::platform::sdl {

std::unique_ptr<CanvasPainter> CanvasPainter::create(const std::filesystem::path& pictures, std::string& error) {
    auto fonts = findFonts(error);
    if (!fonts) return nullptr;
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<CanvasPainter>(new CanvasPainter(pictures, std::move(*fonts)));
}

CanvasPainter::CanvasPainter(const std::filesystem::path& pictures, FontFiles fonts)
    : sprites_(pictures), labels_(std::move(fonts)), scene_(sprites_, labels_) {}

CanvasPainter::~CanvasPainter() {
    labels_ = LabelPainter(FontFiles{}); // closes the fonts before SDL_ttf stops
    TTF_Quit();
}

void CanvasPainter::paint(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
                          const Viewport& v) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Plain rectangles (no picture) blend like pictures do: the GL renderers draw them opaque by
    // default, which turned every dimmed cover into black in a window while screenshots showed it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (v.width <= 0 || v.height <= 0) return;
    SDL_Rect clip{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                  static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height))};
    SDL_RenderSetClipRect(renderer, &clip);
    const Affine2 canvasToTarget = canvasToScreen(v);
    if (!stillLayer_) {
        scene_.draw(renderer, engine, feedback, canvasToTarget);
        SDL_RenderSetClipRect(renderer, nullptr);
        labels_.endFrame();
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    items_.clear();
    scene_.collect(engine, feedback, canvasToTarget, items_);
    stillLayer_->paint(renderer, w, h, clip, items_, [&](std::span<const DrawItem> items) {
        scene_.drawItems(renderer, engine, feedback, canvasToTarget, items);
    });
    SDL_RenderSetClipRect(renderer, nullptr);
    // Labels of the kept part are drawn only when it is made again.
    if (stillLayer_->rebuilt()) labels_.endFrame();
}

} // namespace semailles::platform::sdl
