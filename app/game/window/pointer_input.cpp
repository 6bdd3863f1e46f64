/*
 * Translates SDL events into the engine's touches, keys and text, and tells which control to
 * highlight under the pointer. The left button acts as finger 0: a press starts a touch, and a
 * release or loss of focus ends it. Two positions carry over between events, the hover point and
 * the point where the press began, and feedback compares the controls found at both.
 */
#include "app/game/window/pointer_input.h"

#include "platform/services/desktop_notifications.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/selectable.h"

namespace semailles::platform::sdl {

namespace {

// A count of 0 becomes 1, so each touch is at least a single tap.
int tapCount(Uint8 clicks) { return clicks < 1 ? 1 : clicks; }

} // namespace

void PointerInput::handle(const SDL_Event& event, const Viewport& viewport, Engine& engine) {
    Input& input = engine.input();
    switch (event.type) {
    case SDL_QUIT: engine.requestQuit(); break;
    case SDL_MOUSEMOTION: {
        auto x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
        // Empty over the bars, which clears any highlight there.
        hover_ = screenToCanvas(viewport, x, y);
        // Motion is queued only during a press. The unbounded conversion lets a drag continue
        // outside the picture instead of breaking off at its edge.
        if (pressedAt_) input.queueTouch({0, TouchPhase::Moved, screenToCanvasUnbounded(viewport, x, y), 1});
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT) break;
        auto at = screenToCanvas(viewport, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (!at) break; // a press in the bars touches nothing
        pressedAt_ = at;
        input.queueTouch({0, TouchPhase::Began, *at, tapCount(event.button.clicks)});
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        // A release counts only after an accepted press, so one begun in the bars never sends
        // Ended without Began.
        if (event.button.button != SDL_BUTTON_LEFT || !pressedAt_) break;
        pressedAt_.reset();
        Vec2 at = screenToCanvasUnbounded(viewport, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        input.queueTouch({0, TouchPhase::Ended, at, tapCount(event.button.clicks)});
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) hover_.reset();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            engine.state<DesktopAccess>().windowInFront = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // The release may go to another window, so the touch is canceled here; clearing pressedAt_
        // makes a late release ignored.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressedAt_) {
            pressedAt_.reset();
            input.queueTouch({0, TouchPhase::Canceled, {}, 1});
        }
        break;
    case SDL_KEYDOWN:
        // Only these keys are passed on as keys; typed characters arrive separately as
        // SDL_TEXTINPUT.
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: input.queueKey(Key::Back); break;
        case SDLK_BACKSPACE: input.queueKey(Key::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.queueKey(Key::Enter); break;
        default: break;
        }
        break;
    case SDL_TEXTINPUT: input.queueText(event.text.text); break;
    default: break;
    }
}

PointerFeedback PointerInput::feedback(const Engine& engine) const {
    PointerFeedback feedback;
    if (!hover_) return feedback;
    Selectable* under = selectableAt(raycast(engine, *hover_));
    // A control that is not interactable gives no feedback, neither hovered nor pressed.
    if (!under || !under->interactable) return feedback;
    feedback.hovered = under;
    // pressedAt_ stays where the press began, so dragging off a button drops its pressed look and
    // coming back restores it, while dragging onto another button only hovers it.
    if (pressedAt_ && selectableAt(raycast(engine, *pressedAt_)) == under) feedback.pressed = under;
    return feedback;
}

} // namespace semailles::platform::sdl
