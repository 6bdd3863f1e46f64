/*
 * Flattens the engine's object tree into a list of items, then paints that list in order. The
 * collecting half walks the roots depth first and gives each active object its matrix to the
 * target and a hash of its look; the painting half accepts any slice of such a list, so a caller
 * can keep the pixels of a first part and repaint the rest. Both halves test the same conditions
 * and read the same fields: anything new that painting reads must also enter the hash, or a kept
 * picture goes stale. Items point at live objects, so a list must be used before the tree changes.
 */
#include "platform/sdl/scene_renderer.h"

#include "platform/sdl/look_hash.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/sdl/quad.h"

#include <algorithm>
#include <cmath>

namespace semailles::platform::sdl {

namespace {

// Length of a transformed unit axis, so a turned or mirrored one still gives a positive scale: (0,
// -2) gives 2.
float axisScale(float x, float y) { return std::sqrt(x * x + y * y); }

LineAlign lineAlign(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return LineAlign::Left;
    case TextAlign::Right: return LineAlign::Right;
    case TextAlign::Center: break;
    }
    return LineAlign::Center;
}

// Places a label texture drawn at `pixelsPerUnit` in an object's rectangle: aligned across,
// centred down.
LocalRect labelRect(Vec2 size, int width, int height, float pixelsPerUnit, LineAlign align, float padding) {
    // Texture pixels become local units first: 120 pixels at 1.5 per unit are 80 units, which in a
    // box 200 wide with padding 12 run from -88 to -8 when aligned left. Centring ignores the
    // padding.
    float hw = size.x / 2, w = static_cast<float>(width) / pixelsPerUnit, h = static_cast<float>(height) / pixelsPerUnit;
    float left = align == LineAlign::Left ? -hw + padding : align == LineAlign::Right ? hw - padding - w : -w / 2;
    return {left, -h / 2, left + w, h / 2};
}

// The caret blinks at the end of the typed text, twice a second.
bool caretOn(const Engine& engine) { return (engine.realNow() / 500'000) % 2 == 0; }

// On a picture shown half a turn round (its y axis going up the target) nobody sits across the table:
// a text that would read upside down is drawn upright in its own box.
Affine2 textMatrix(const Affine2& m, bool pictureTurned) {
    // An object that is itself turned half round inside a turned picture has a positive d and
    // already reads upright. Otherwise a half turn about the box's own centre comes before the
    // matrix, cancelling the picture's turn without moving the box.
    if (!pictureTurned || m.d >= 0) return m;
    return Affine2{-1, 0, 0, -1, 0, 0}.then(m);
}

// Channels stop at 1, so a white picture looks the same under a factor of 1.12; alpha is left
// alone.
Color times(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

} // namespace

Color controlTint(Color base, const Selectable& control, const PointerFeedback& feedback) {
    // Tested first so that a control that cannot be used ignores the pointer; pressed then wins
    // over hovered, since one control can be both.
    if (!control.interactable) {
        Color faded = times(base, 0.78f);
        faded.a *= 0.5f;
        return faded;
    }
    if (feedback.pressed == &control) return times(base, 0.78f);
    if (feedback.hovered == &control) return times(base, 1.12f);
    return base;
}

void SceneRenderer::draw(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
                         const Affine2& canvasToTarget) {
    // collect appends, so the previous frame's items must go first.
    items_.clear();
    collect(engine, feedback, canvasToTarget, items_);
    drawItems(renderer, engine, feedback, canvasToTarget, items_);
}

void SceneRenderer::collect(const Engine& engine, const PointerFeedback& feedback, const Affine2& canvasToTarget,
                            std::vector<DrawItem>& out) const {
    for (GameObject* root : engine.rootsInDrawOrder()) collectObject(*root, engine, feedback, canvasToTarget, out);
}

void SceneRenderer::collectObject(const GameObject& object, const Engine& engine, const PointerFeedback& feedback,
                                  const Affine2& canvasToTarget, std::vector<DrawItem>& out) const {
    // Returning here leaves out the whole subtree, whereas a disabled component only loses its own
    // part of the drawing.
    if (!object.activeSelf()) return;
    Affine2 m = object.worldMatrix().then(canvasToTarget);
    LookHash h;
    // The address keeps two identical-looking objects apart.
    h.add(&object);
    h.add(m.a), h.add(m.b), h.add(m.c), h.add(m.d), h.add(m.e), h.add(m.f);
    h.add(object.transform.size.x), h.add(object.transform.size.y);
    auto* control = object.getComponent<Selectable>();
    bool usable = control && control->enabled();
    if (auto* image = object.getComponent<Image>(); image && image->enabled()) {
        h.add(std::string_view(image->sprite));
        // The resulting tint is hashed, not the pointer's state, so a hover that changes no colour
        // leaves the look as it was.
        h.add(usable ? controlTint(image->color, *control, feedback) : image->color);
        h.add(image->fillMethod), h.add(image->fillAmount);
    }
    if (auto* text = object.getComponent<Text>(); text && text->enabled() && text->color.a > 0) {
        h.add(std::string_view(text->text));
        h.add(text->color), h.add(text->fontSize), h.add(text->align);
    }
    if (auto* field = dynamic_cast<InputField*>(control); field && field->enabled()) {
        // Typed text can equal the placeholder, yet the two are drawn in different inks.
        h.add(field->text.empty());
        h.add(std::string_view(field->text.empty() ? field->placeholder : field->displayText()));
        // Only the focused field's look changes with the blink, once each half second.
        h.add(engine.pointer().focusedField() == field && caretOn(engine));
    }
    // Pushed before its children so that they are painted over it, and even when it has nothing to
    // draw itself.
    out.push_back({&object, m, h.value});
    for (const auto& child : object.children()) collectObject(*child, engine, feedback, canvasToTarget, out);
}

void SceneRenderer::drawItems(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
                              const Affine2& canvasToTarget, std::span<const DrawItem> items) {
    // Labels are later divided by this scale, so it is kept above zero. It leaves out an object's
    // own scale, which stretches the finished label instead.
    float k = std::max(0.01f, axisScale(canvasToTarget.a, canvasToTarget.b));
    const bool turned = canvasToTarget.d < 0;
    for (const DrawItem& item : items) drawObject(renderer, engine, feedback, k, turned, item);
}

void SceneRenderer::drawObject(SDL_Renderer* renderer, const Engine& engine, const PointerFeedback& feedback,
                               float k, bool turned, const DrawItem& item) {
    const GameObject& object = *item.object;
    const Affine2& m = item.toTarget;
    const Affine2 upright = textMatrix(m, turned);
    Vec2 size = object.transform.size;
    auto* control = object.getComponent<Selectable>();
    bool usable = control && control->enabled();

    if (auto* image = object.getComponent<Image>(); image && image->enabled()) {
        Color color = usable ? controlTint(image->color, *control, feedback) : image->color;
        // Unlike labels, pictures are requested at their full size on the target, the object's own
        // scale included.
        SDL_Texture* texture =
            sprites_.texture(renderer, image->sprite, size.x * axisScale(m.a, m.b), size.y * axisScale(m.c, m.d));
        drawFilled(renderer, texture, m, size, color, image->fillMethod, image->fillAmount);
    }

    if (auto* text = object.getComponent<Text>(); text && text->enabled() && text->color.a > 0) {
        LineAlign align = lineAlign(text->align);
        // Drawn at the target's resolution, so that text stays sharp in a large window.
        int px = std::max(1, static_cast<int>(std::lround(text->fontSize * k)));
        // Rounded down so that the wrapped lines stay within the box: 150.75 becomes 150.
        const int width = static_cast<int>(size.x * k);
        // A text too long for its box is drawn smaller (down to a limit) rather than cut or spilling.
        px = labels_.fittingSize(text->text, px, width, static_cast<int>(std::lround(size.y * k)));
        auto label = labels_.label(renderer, text->text, px, width, align);
        if (label.texture)
            drawRect(renderer, label.texture, upright, labelRect(size, label.width, label.height, k, align, 0),
                     text->color);
    }

    if (auto* field = dynamic_cast<InputField*>(control); field && field->enabled()) {
        bool empty = field->text.empty();
        // Half the box's height, but at least 8: a field 40 high gets 20, one 12 high gets 8.
        float fontSize = std::max(8.0f, size.y * 0.5f);
        int px = std::max(1, static_cast<int>(std::lround(fontSize * k)));
        Color ink = empty ? Color{0.45f, 0.45f, 0.45f, 1} : Color{0.1f, 0.1f, 0.1f, 1};
        auto label = labels_.label(renderer, empty ? field->placeholder : field->displayText(), px, 0, LineAlign::Left);
        float padding = 12;
        LocalRect at = labelRect(size, label.width, label.height, k, LineAlign::Left, padding);
        if (label.texture) drawRect(renderer, label.texture, upright, at, ink);
        if (engine.pointer().focusedField() == field && caretOn(engine)) {
            // The caret follows the text, or stands before the placeholder when nothing is typed.
            // In a field 200 wide, a label of 90 pixels at 1.5 per unit puts it at -100 + 12 + 60
            // + 1 = -27.
            float x = -size.x / 2 + padding + (empty ? 0 : static_cast<float>(label.width) / k) + 1;
            drawRect(renderer, nullptr, upright, {x, -fontSize * 0.6f, x + 2, fontSize * 0.6f}, {0.1f, 0.1f, 0.1f, 1});
        }
    }
}

} // namespace semailles::platform::sdl
