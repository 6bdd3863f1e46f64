/*
 * Turns touches and key events into calls on UI controls. A touch is resolved in two steps:
 * raycast finds the topmost graphic under the point, then selectableAt climbs from it to a
 * control. Between calls the dispatcher remembers the pressed control, which receives drags and
 * possibly a click, and the focused field, which receives text and keys. Both are plain pointers,
 * so forget must run before their objects die.
 */
#include "platform/engine/pointer_dispatch.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/selectable.h"

namespace semailles::platform {

namespace {

// Visits a parent before its children and overwrites hit at each match, so the last match in draw
// order wins. An inactive object hides its whole subtree, while a disabled graphic excludes only
// itself.
void raycastIn(GameObject& object, Vec2 point, GameObject*& hit) {
    if (!object.activeSelf()) return;
    auto* graphic = object.getComponent<Graphic>();
    if (graphic && graphic->enabled() && graphic->raycastTarget && object.containsWorldPoint(point)) hit = &object;
    for (const auto& c : object.children()) raycastIn(*c, point, hit);
}

Vec2 localPoint(const GameObject& object, Vec2 point) {
    Affine2 m = object.worldMatrix();
    // A map with no inverse, such as one with zero scale, yields the local origin.
    return m.invertible() ? m.inverse().apply(point) : Vec2{};
}

} // namespace

GameObject* raycast(const Engine& engine, Vec2 point) {
    GameObject* hit = nullptr;
    for (GameObject* root : engine.rootsInDrawOrder()) raycastIn(*root, point, hit);
    return hit;
}

// A disabled control is passed over and the climb goes on to its ancestors.
Selectable* selectableAt(GameObject* object) {
    for (; object; object = object->parent())
        if (auto* s = object->getComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

void PointerDispatch::handle(Engine& engine, const Touch& touch) {
    Selectable* target = selectableAt(raycast(engine, touch.position));
    // Checked after the climb, so a control that is not interactable absorbs the touch instead of
    // passing it to an ancestor.
    if (target && !target->interactable) target = nullptr;
    switch (touch.phase) {
    case TouchPhase::Began: {
        pressed_ = target;
        auto* field = dynamic_cast<InputField*>(target);
        // field is null when the press lands on nothing or on another kind of control, so that
        // also ends the edit. Pressing the focused field again keeps it.
        if (focused_ && focused_ != field) {
            InputField* leaving = focused_;
            // Focus is dropped before endEdit, so code run by it already sees no focused field.
            focused_ = nullptr;
            leaving->endEdit();
        }
        if (!target) break;
        lastTouched_ = target->gameObject().name();
        target->onPointerDown(localPoint(target->gameObject(), touch.position));
        break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // Drags stay with the control pressed at the start, even once the finger has left it.
        if (pressed_) pressed_->onPointerDrag(localPoint(pressed_->gameObject(), touch.position));
        break;
    case TouchPhase::Ended:
        // A click needs the release to resolve to the control that was pressed.
        if (pressed_ && pressed_ == target) {
            Selectable* clicked = pressed_;
            pressed_ = nullptr;
            clicked->onClick();
            if (auto* field = dynamic_cast<InputField*>(clicked)) focused_ = field;
        }
        pressed_ = nullptr;
        break;
    case TouchPhase::Canceled: pressed_ = nullptr; break;
    }
}

void PointerDispatch::handleKeys(Engine&, const Input& input) {
    if (!focused_) return;
    if (!input.typedText().empty()) focused_->type(input.typedText());
    for (Key key : input.keys()) {
        // Rechecked for each key because Enter clears the focus; keys after it in the same frame
        // are ignored.
        if (!focused_) break;
        if (key == Key::Backspace) focused_->backspace();
        if (key == Key::Enter) {
            InputField* leaving = focused_;
            focused_ = nullptr;
            leaving->endEdit();
        }
    }
}

// Compares the object itself, not its descendants, and reads the components' owner, so it must be
// called for each dying object while its components still exist.
void PointerDispatch::forget(const GameObject& dying) {
    if (pressed_ && &pressed_->gameObject() == &dying) pressed_ = nullptr;
    if (focused_ && &focused_->gameObject() == &dying) focused_ = nullptr;
}

} // namespace semailles::platform
