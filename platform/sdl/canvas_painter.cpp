#include "platform/sdl/canvas_painter.h"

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

void CanvasPainter::paint(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    scene_.draw(renderer, engine, feedback);
    labels_.endFrame();
}

} // namespace semailles::platform::sdl
