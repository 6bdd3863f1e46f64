#pragma once

#include "platform/engine/virtual_time.h"

#include <optional>

namespace semailles::platform {
struct Agenda;
}

namespace semailles::platform::sdl {

inline constexpr Micros frameTime = 16'667;
// While something checks a condition every frame, the engine runs a frame this often at rest.
inline constexpr Micros restingFrame = 100'000;
// A caret blinks every half second; at rest the screen wakes this often to show it.
inline constexpr Micros caretFrame = 250'000;

// What the last frame left behind.
struct FrameOutlook {
    bool pictureChanged = false;
    bool animating = false;         // a tween runs
    bool polling = false;           // something checks every frame (see Agenda)
    std::optional<Micros> nextWait; // real time to the next timed work, when any
    bool caretShown = false;
};

// The outlook after a frame at real time `now`, from the engine's agenda.
FrameOutlook outlookOf(const Agenda& agenda, Micros now, bool pictureChanged, bool caretShown);

// How long the front end may sleep on the event queue before the next frame: nullopt to run
// it at once (vsync paces the loop) while anything moves or is about to, kNever to sleep
// until an event comes.
std::optional<Micros> restBeforeNextFrame(const FrameOutlook& outlook);

} // namespace semailles::platform::sdl
