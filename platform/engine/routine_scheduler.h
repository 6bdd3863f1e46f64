#pragma once

#include "platform/engine/routine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace semailles::platform {

class Component;

struct RoutineId {
    std::uint64_t value = 0;
    friend bool operator==(RoutineId, RoutineId) = default;
};

struct RoutineState {
    RoutineId id;
    const Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> resumePoint;
    Wait wait;
    Micros waitStart = 0;  // value of the waited clock when the wait began
    std::uint64_t waitFrame = 0;
    bool finished = false;
    bool stopped = false;
    class RoutineScheduler* scheduler = nullptr;
};

// Owns every running routine and resumes those whose wait is over.
class RoutineScheduler {
public:
    RoutineId start(Routine routine, const Component* owner);
    void stop(RoutineId id);
    void stopOwnedBy(const Component* owner);
    bool running(RoutineId id) const;
    std::size_t count() const;

    // The clocks of the frame that is starting: waits begun from now on count from them.
    void setClocks(Micros scaledNow, Micros realNow, std::uint64_t frame);
    // Resumes, in start order, every routine whose wait is over at the current clocks.
    void tick();
    // Frees finished and stopped routines; never called while a routine runs.
    void collect();

    // Earliest deadline strictly after `now` on each clock, for stepping virtual time exactly.
    std::optional<Micros> nextDeadline(WaitKind clock, Micros now) const;
    // True when a routine waits on the next frame or checks a condition every frame.
    bool pollsEveryFrame() const;

    Micros scaledNow() const { return scaledNow_; }
    Micros realNow() const { return realNow_; }
    std::uint64_t frame() const { return frame_; }

private:
    static bool due(const RoutineState& r, Micros scaledNow, Micros realNow, std::uint64_t frame);
    void resume(RoutineState& r);

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextId_ = 1;
    Micros scaledNow_ = 0;
    Micros realNow_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace semailles::platform
