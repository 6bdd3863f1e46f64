/*
 * Keeps the started routines and drives them frame by frame. start runs a routine up to its first
 * wait; later, setClocks supplies the frame's times and tick resumes whatever is due. Stopping or
 * finishing only sets a flag, and collect frees the flagged entries afterwards. Routines are thus
 * never destroyed in the middle of their own execution.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

namespace semailles::platform {

RoutineId RoutineScheduler::start(Routine routine, const Component* owner) {
    // An empty routine gets id 0, which no real routine has since numbering starts at 1.
    if (!routine.handle_) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = RoutineId{nextId_++};
    state->owner = owner;
    state->scheduler = this;
    state->resumePoint = routine.handle_;
    routine.handle_.promise().state = state.get();
    state->root = std::move(routine);
    // Refers to the heap object, so it stays valid when the vector grows, even if the routine
    // starts others during resume.
    RoutineState& started = *state;
    routines_.push_back(std::move(state));
    resume(started);
    return started.id;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
}

void RoutineScheduler::stopOwnedBy(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

bool RoutineScheduler::running(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const auto& r) { return r->id == id && !r->finished && !r->stopped; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& r) { return !r->finished && !r->stopped; }));
}

bool RoutineScheduler::due(const RoutineState& r, Micros scaledNow, Micros realNow, std::uint64_t frame) {
    // A wait never ends in the frame it began: one of zero seconds begun in frame 5 is due in
    // frame 6 at the earliest.
    if (r.finished || r.stopped || frame <= r.waitFrame) return false;
    switch (r.wait.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::ScaledTime: return scaledNow - r.waitStart >= r.wait.duration;
    case WaitKind::RealTime: return realNow - r.waitStart >= r.wait.duration;
    case WaitKind::Condition: return r.wait.condition();
    }
    return false;
}

void RoutineScheduler::resume(RoutineState& r) {
    auto point = r.resumePoint;
    // Cleared before resuming, because the routine may record its next wait during the call;
    // clearing afterwards would erase it.
    r.wait = {};
    point.resume();
}

void RoutineScheduler::setClocks(Micros scaledNow, Micros realNow, std::uint64_t frame) {
    scaledNow_ = scaledNow;
    realNow_ = realNow;
    frame_ = frame;
}

void RoutineScheduler::tick() {
    // The clocks are copied so that every routine in this pass is judged against the same instant.
    const Micros scaledNow = scaledNow_, realNow = realNow_;
    const std::uint64_t frame = frame_;
    // Index loop: routines started while resuming others are appended and wait for the next frame.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        // The reference survives reallocation of the vector, since the states are held by pointer.
        RoutineState& r = *routines_[i];
        if (due(r, scaledNow, realNow, frame)) resume(r);
    }
}

void RoutineScheduler::collect() {
    // Erasing a state destroys its root coroutine, and with it the child routines held in that
    // frame.
    std::erase_if(routines_, [](const auto& r) { return r->finished || r->stopped; });
}

// Excludes just the two timed kinds, so a routine with no recorded wait also counts as polling.
bool RoutineScheduler::pollsEveryFrame() const {
    return std::any_of(routines_.begin(), routines_.end(), [](const auto& r) {
        const WaitKind kind = r->wait.kind;
        return !r->finished && !r->stopped && kind != WaitKind::ScaledTime && kind != WaitKind::RealTime;
    });
}

std::optional<Micros> RoutineScheduler::nextDeadline(WaitKind clock, Micros now) const {
    std::optional<Micros> best;
    for (const auto& r : routines_) {
        if (r->finished || r->stopped || r->wait.kind != clock) continue;
        // With waitStart 2000, duration 500 and now 2200, the candidate is 2500. At now = 2500 it
        // is skipped, as the result must lie strictly ahead; with no candidate the result is
        // empty.
        Micros at = r->waitStart + r->wait.duration;
        if (at > now && (!best || at < *best)) best = at;
    }
    return best;
}

} // namespace semailles::platform
