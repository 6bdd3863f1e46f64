/*
 * Turns what the last frame left behind into a sleep time: a wait of 200'000 rests 100'000, or
 * 200'000 with a caret shown.
 */
#include "platform/sdl/frame_pacing.h"

#include <algorithm>

namespace semailles::platform::sdl {

std::optional<Micros> restBeforeNextFrame(const FrameOutlook& o) {
    if (o.pictureChanged || o.tweens > 0 || o.inputPending) return std::nullopt;
    if (o.nextWait && *o.nextWait <= frameTime) return std::nullopt;
    Micros rest = o.caretShown ? caretFrame : restingFrame;
    return o.nextWait ? std::min(*o.nextWait, rest) : rest;
}

} // namespace semailles::platform::sdl
