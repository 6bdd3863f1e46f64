#pragma once

#include "platform/sdl/camera_fitter.h"
#include "platform/sdl/label_painter.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/still_layer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace semailles::platform::sdl {

// Everything needed to draw the 1280 x 720 picture of a scene: fonts, pictures and the
// scene renderer. Holds SDL_ttf open while it lives. Its textures belong to the one renderer
// it paints with, which must outlive it.
class CanvasPainter {
public:
    // nullptr (with the reason) when fonts cannot be found or SDL_ttf will not start.
    static std::unique_ptr<CanvasPainter> create(const std::filesystem::path& pictures, std::string& error);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Clears the renderer's target to black and draws the scene's picture fitted in
    // `viewport`, nothing of it spilling into the bars.
    void paint(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
               const Viewport& viewport = {});
    // From now on, keep the still first part of each picture in a texture (see StillLayer):
    // for a window that paints again and again, not for a single picture.
    void keepStillLayer() { stillLayer_.emplace(); }
    const StillLayer* stillLayer() const { return stillLayer_ ? &*stillLayer_ : nullptr; }

private:
    CanvasPainter(const std::filesystem::path& pictures, FontFiles fonts);
    SpriteCache sprites_;
    LabelPainter labels_;
    SceneRenderer scene_;
    std::optional<StillLayer> stillLayer_;
    std::vector<DrawItem> items_; // reused every paint
};

} // namespace semailles::platform::sdl
