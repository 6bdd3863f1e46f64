#pragma once

#include "platform/engine/virtual_time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace semailles::platform {

struct RoutineState;

// A timed step chain written as a C++20 coroutine. It does nothing until a component starts it;
// then it runs to its first wait at once, and the engine resumes it when the wait is over.
// Awaiting a Routine from another runs it inside the caller.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, ScaledTime, RealTime, Frame, Condition };

struct Wait {
    WaitKind kind = WaitKind::None;
    Micros duration = 0;
    std::function<bool()> condition;
};

// Awaitables. Time waits count from the frame in which they begin and resume on the first later
// frame at or past their deadline.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const { return wait.kind == WaitKind::Condition && wait.condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter seconds(double s) { return {{WaitKind::ScaledTime, toMicros(s), {}}}; }
inline WaitAwaiter realSeconds(double s) { return {{WaitKind::RealTime, toMicros(s), {}}}; }
inline WaitAwaiter nextFrame() { return {{WaitKind::Frame, 0, {}}}; }
inline WaitAwaiter until(std::function<bool()> condition) {
    return {{WaitKind::Condition, 0, std::move(condition)}};
}

// A value that arrives later (a web request's answer): awaiting it waits for the value.
template <class T> class Future {
public:
    Future() : slot_(std::make_shared<std::optional<T>>()) {}
    void set(T value) const { *slot_ = std::move(value); }
    bool ready() const { return slot_->has_value(); }
    const T& value() const { return **slot_; }

    bool await_ready() const { return ready(); }
    void await_suspend(Routine::Handle h) const {
        WaitAwaiter{{WaitKind::Condition, 0, [slot = slot_] { return slot->has_value(); }}}.await_suspend(h);
    }
    T await_resume() const { return **slot_; }

private:
    std::shared_ptr<std::optional<T>> slot_;
};

} // namespace semailles::platform
