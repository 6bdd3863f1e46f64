#pragma once

#include "server/backend/zones.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace semailles::backend {

// The zone read's answer, kept in memory in step with the store: every zone write hands the
// zones it left here before it is answered, and the JSON is built once per change instead of
// once per read. It knows only this process's writes: one backend serves a store.
class ZoneBoard {
  public:
    explicit ZoneBoard(const ZoneMap& map) : map_(map) {}

    // Kept unless the board already holds a later write (a larger version); the first read of
    // the zones comes with version 0 and is kept only while the board is empty.
    void install(ZoneSnapshot snapshot);
    // The getAllInfoZone JSON; nullopt until the zones have been installed once.
    std::optional<std::string> answer();
    bool holdsZones();

  private:
    const ZoneMap& map_;
    std::mutex mutex_;
    std::optional<ZoneSnapshot> held_;
    std::shared_ptr<const std::string> json_; // of held_, built on the first read after a change
};

// The zones as getAllInfoZone lists them, in map order.
std::string zoneListJson(const ZoneMap& map, const std::vector<ZoneState>& states);

} // namespace semailles::backend
