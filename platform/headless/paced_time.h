#pragma once

#include "platform/engine/virtual_time.h"

namespace semailles::platform {

// The wall clock the pacing reads and waits on; a test gives one it moves itself.
class RealTime {
  public:
    virtual ~RealTime() = default;
    virtual Micros now() = 0;
    virtual void sleepUntil(Micros moment) = 0;
};

// The process's steady clock.
class SteadyRealTime final : public RealTime {
  public:
    Micros now() override;
    void sleepUntil(Micros moment) override;
};

// Keeps virtual time from running more than `speed` times as fast as real time, so that a game
// playing against another process on the network sees that process's messages arrive about when
// they would on a real clock. The rule: virtual time V may be reached at real time
// anchor + V / speed. A game that falls behind (a slow frame, a busy machine) catches up at most
// kCatchUp of real time's worth; beyond that the lost time is given up, never run at full speed.
class Pacing {
  public:
    static constexpr Micros kCatchUp = 20'000;

    Pacing(double speed, RealTime& real) : speed_(speed), real_(real) {}

    // Waits until virtual time `target` may be reached. The first call sets the anchor.
    void waitUntil(Micros target);
    // The furthest virtual time that may be reached now, without waiting.
    Micros reachable();

  private:
    Micros dueAt(Micros target) const;
    void anchor(Micros target);

    double speed_;
    RealTime& real_;
    bool anchored_ = false;
    Micros anchorReal_ = 0, anchorVirtual_ = 0;
};

} // namespace semailles::platform
