#pragma once

#include "server/backend/zones.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace semailles::backend {

// The zone read's answer, kept in memory in step with the store: every zone write hands the
// zones it left here before it is answered, and the JSON is built once per change instead of
// once per read. A node that shares its store with others also holds the board on a lease: past
// it, the next read asks the store again, so that no read misses another node's write older
// than the lease. Without a lease the board knows only this process's writes: one node serves
// the store.
class ZoneBoard {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    explicit ZoneBoard(const ZoneMap& map, Clock::duration lease = Clock::duration::zero(), Now now = Clock::now)
        : map_(map), lease_(lease), now_(std::move(now)) {}

    // Kept unless the board already holds a later write (a larger version); with a lease, the
    // same version renews it. A read of version 0 without a lease is kept only while the board
    // is empty.
    void install(ZoneSnapshot snapshot);
    // The getAllInfoZone JSON; nullopt until the zones have been installed, or once the lease
    // has run out.
    std::optional<std::string> answer();
    bool answersNow();

  private:
    bool fresh(Clock::time_point now) const; // locked
    const ZoneMap& map_;
    const Clock::duration lease_;
    Now now_;
    std::mutex mutex_;
    std::optional<ZoneSnapshot> held_;
    Clock::time_point heldSince_;
    std::shared_ptr<const std::string> json_; // of held_, built on the first read after a change
};

// The zones as getAllInfoZone lists them, in map order.
std::string zoneListJson(const ZoneMap& map, const std::vector<ZoneState>& states);

} // namespace semailles::backend
