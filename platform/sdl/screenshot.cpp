/*
 * Advances the engine, paints its scene through a software renderer into a surface in memory and
 * saves that as a PNG. A failure does not take back the frames already run.
 */
#include "platform/sdl/screenshot.h"

#include "platform/engine/engine.h"
#include "platform/sdl/camera_fitter.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/engine/picture_turn.h"

#include <SDL_image.h>

namespace semailles::platform::sdl {

bool writeScreenshot(Engine& engine, const std::filesystem::path& pictures, const std::filesystem::path& file,
                     int frames, std::string& error) {
    for (int i = 0; i < frames; ++i) engine.frame(16'667);
    // The renderer draws straight into this surface, so it is declared first and destroyed last.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, canvasWidth, canvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = SDL_GetError();
        return false;
    }
    // Made after the renderer so that its textures go before it.
    auto painter = CanvasPainter::create(pictures, error);
    if (!painter) return false;
    // The default viewport covers the canvas one to one, without bars.
    Viewport viewport;
    viewport.turned = pictureTurned(engine);
    painter->paint(renderer.get(), engine, {}, viewport);
    // SDL may still hold queued drawing; presenting carries it out before the surface is read.
    SDL_RenderPresent(renderer.get());
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace semailles::platform::sdl
