#pragma once

#include "platform/engine/geometry.h"

#include <string>
#include <vector>

namespace semailles::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // canvas pixels
    int tapCount = 1;
};

enum class Key { Back, Backspace, Enter };

// What the player did during the current frame. Front ends queue events at any time; the
// engine makes them current at the start of the next frame.
class Input {
public:
    void queueTouch(Touch touch) { queued_.touches.push_back(touch); }
    void queueKey(Key key) { queued_.keys.push_back(key); }
    void queueText(std::string utf8) { queued_.text += utf8; }

    const std::vector<Touch>& touches() const { return current_.touches; }
    int touchCount() const { return static_cast<int>(current_.touches.size()); }
    bool keyPressed(Key key) const;
    bool backPressed() const { return keyPressed(Key::Back); }
    const std::string& typedText() const { return current_.text; }
    const std::vector<Key>& keys() const { return current_.keys; }

    void beginFrame() {
        current_ = std::move(queued_);
        queued_ = {};
    }
    bool pending() const { return !queued_.touches.empty() || !queued_.keys.empty() || !queued_.text.empty(); }

private:
    struct Events {
        std::vector<Touch> touches;
        std::vector<Key> keys;
        std::string text;
    };
    Events queued_;
    Events current_;
};

inline bool Input::keyPressed(Key key) const {
    for (Key k : current_.keys)
        if (k == key) return true;
    return false;
}

} // namespace semailles::platform
