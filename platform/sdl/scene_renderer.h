#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/virtual_time.h"
#include "platform/sdl/label_painter.h"
#include "platform/sdl/sprite_cache.h"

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

// Draws the engine's scene tree onto the renderer's current target, canvas pixels placed by
// `canvasToTarget`: roots in draw order, each object's picture, then its label or input
// field, then its children.
class SceneRenderer {
public:
    SceneRenderer(SpriteCache& sprites, LabelPainter& labels) : sprites_(sprites), labels_(labels) {}

    void draw(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
              const Affine2& canvasToTarget = {});

private:
    struct Frame {
        SDL_Renderer* renderer;
        const Engine& engine;
        const PointerFeedback& feedback;
        Affine2 canvasToTarget;
        float pixelsPerUnit; // target pixels per canvas pixel
    };
    void drawObject(const Frame& frame, const GameObject& object);

    SpriteCache& sprites_;
    LabelPainter& labels_;
};

// The tint a control's picture takes: lighter under the pointer, darker while pressed, faded
// while it cannot be used.
Color controlTint(Color base, const Selectable& control, const PointerFeedback& feedback);

} // namespace semailles::platform::sdl
