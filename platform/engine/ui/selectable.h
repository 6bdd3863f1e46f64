#pragma once

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

#include <functional>
#include <vector>

namespace semailles::platform {

// A control the player can touch. A touch is refused while it is not interactable.
class Selectable : public Component {
public:
    bool interactable = true;

    virtual void onPointerDown(Vec2) {}
    virtual void onPointerDrag(Vec2) {}
    virtual void onClick() {}
};

template <class... Args> class Signal {
public:
    void addListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void invoke(Args... args) const {
        // A copy, so that a listener may add or remove listeners.
        auto listeners = listeners_;
        for (auto& listener : listeners) listener(args...);
    }
    bool empty() const { return listeners_.empty(); }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

} // namespace semailles::platform
