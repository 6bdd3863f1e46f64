#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/virtual_time.h"
#include "platform/sdl/label_painter.h"
#include "platform/sdl/sprite_cache.h"

#include <cstdint>
#include <span>
#include <vector>

namespace semailles::platform {
class Engine;
class GameObject;
class Selectable;
} // namespace semailles::platform

namespace semailles::platform::sdl {

// The controls under the player's pointer, for their hover and pressed looks.
struct PointerFeedback {
    const Selectable* hovered = nullptr;
    const Selectable* pressed = nullptr;
};

// One shown object of a frame, placed on the target, with a hash of everything its drawing
// reads: two items that look the same draw the same pixels.
struct DrawItem {
    const GameObject* object;
    Affine2 toTarget;
    std::uint64_t look;
};

// Draws the engine's scene tree onto the renderer's current target, canvas pixels placed by
// `canvasToTarget`: roots in draw order, each object's picture, then its label or input
// field, then its children. A picture turned half a turn round draws every text upright.
class SceneRenderer {
public:
    SceneRenderer(SpriteCache& sprites, LabelPainter& labels) : sprites_(sprites), labels_(labels) {}

    void draw(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
              const Affine2& canvasToTarget = {});
    // The shown objects in the order they are drawn.
    void collect(const Engine& engine, const PointerFeedback& feedback, const Affine2& canvasToTarget,
                 std::vector<DrawItem>& out) const;
    void drawItems(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
                   const Affine2& canvasToTarget, std::span<const DrawItem> items);

private:
    void collectObject(const GameObject& object, const Engine& engine, const PointerFeedback& feedback,
                       const Affine2& canvasToTarget, std::vector<DrawItem>& out) const;
    void drawObject(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback, float pixelsPerUnit,
                    bool pictureTurned, const DrawItem& item);

    SpriteCache& sprites_;
    LabelPainter& labels_;
    std::vector<DrawItem> items_; // reused by draw()
};

// The tint a control's picture takes: lighter under the pointer, darker while pressed, faded
// while it cannot be used.
Color controlTint(Color base, const Selectable& control, const PointerFeedback& feedback);

} // namespace semailles::platform::sdl
