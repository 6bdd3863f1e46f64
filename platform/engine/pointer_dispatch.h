#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/input.h"

#include <string>

namespace semailles::platform {

class Engine;
class GameObject;
class InputField;
class Selectable;

// Routes touches to the controls under them, as a player's finger reaches them: only the
// topmost raycast target under the finger is touched, and the control is the nearest
// selectable at or above it.
class PointerDispatch {
public:
    void handle(Engine& engine, const Touch& touch);
    void handleKeys(Engine& engine, const Input& input);
    void forget(const GameObject& dying);

    const std::string& lastTouchedControl() const { return lastTouched_; }
    InputField* focusedField() const { return focused_; }

private:
    Selectable* pressed_ = nullptr;
    InputField* focused_ = nullptr;
    std::string lastTouched_;
};

// The topmost active raycast target containing `point`, in draw order; nullptr when none.
GameObject* raycast(const Engine& engine, Vec2 point);
// The nearest selectable component at or above `object`.
Selectable* selectableAt(GameObject* object);

} // namespace semailles::platform
