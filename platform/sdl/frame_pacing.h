#pragma once

#include "platform/engine/virtual_time.h"

#include <cstddef>
#include <optional>

namespace semailles::platform::sdl {

inline constexpr Micros frameTime = 16'667;
// Even at rest the engine runs a frame this often, for routines polling a condition.
inline constexpr Micros restingFrame = 100'000;
// A caret blinks every half second; at rest the screen wakes this often to show it.
inline constexpr Micros caretFrame = 250'000;

// What the last frame left behind.
struct FrameOutlook {
    bool pictureChanged = false;
    std::size_t tweens = 0;
    bool inputPending = false;
    std::optional<Micros> nextWait; // real time to the next timed wait, when one is waiting
    bool caretShown = false;
};

// How long the front end may sleep on the event queue before the next frame: nullopt to run
// it at once (vsync paces the loop) while anything moves or is about to.
std::optional<Micros> restBeforeNextFrame(const FrameOutlook& outlook);

} // namespace semailles::platform::sdl
