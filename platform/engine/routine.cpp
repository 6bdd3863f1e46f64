/*
 * Links coroutine frames to the scheduler's bookkeeping. Awaiting a child routine transfers
 * control into it, its end transfers back to the parent, and a wait records in the shared state
 * where and when to resume.
 */
#include "platform/engine/routine.h"

#include "platform/engine/routine_scheduler.h"

namespace semailles::platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    // The child shares the root's state, so a wait deep in the chain parks the whole chain and
    // resumes at the innermost frame.
    child.state = parent.promise().state;
    child.continuation = parent;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) return promise.continuation;
    // Reached only without a continuation, so a finished child does not mark its root finished.
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& state = *h.promise().state;
    const RoutineScheduler& scheduler = *state.scheduler;
    state.wait = std::move(wait);
    state.resumePoint = h;
    state.waitFrame = scheduler.frame();
    state.waitStart = state.wait.kind == WaitKind::RealTime ? scheduler.realNow() : scheduler.scaledNow();
}

} // namespace semailles::platform
