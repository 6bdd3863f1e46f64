/*
 * Turns the engine's agenda into a sleep time, the shortest of the waits that apply.
 */
#include "app/game/window/frame_pacing.h"

#include "platform/engine/engine.h"

#include <algorithm>

namespace semailles::platform::sdl {

FrameOutlook outlookOf(const Agenda& agenda, Micros now, bool pictureChanged, bool caretShown) {
    FrameOutlook o{pictureChanged, agenda.animating, agenda.polling, std::nullopt, caretShown};
    // Overdue work gives 0, not a negative wait, and so an immediate frame.
    if (agenda.quiet() && agenda.nextDue != kNever) o.nextWait = std::max<Micros>(0, agenda.nextDue - now);
    return o;
}

std::optional<Micros> restBeforeNextFrame(const FrameOutlook& o) {
    if (o.pictureChanged || o.animating) return std::nullopt;
    if (o.nextWait && *o.nextWait <= frameTime) return std::nullopt;
    Micros rest = o.polling ? restingFrame : kNever;
    if (o.caretShown) rest = std::min(rest, caretFrame);
    // With polling, a caret and work due in 40,000, the result is 40,000; without that work,
    // 100,000.
    return o.nextWait ? std::min(*o.nextWait, rest) : rest;
}

} // namespace semailles::platform::sdl
