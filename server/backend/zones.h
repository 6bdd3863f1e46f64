#pragma once

#include "server/backend/team.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::backend {

// What never changes about a zone: read from zones.json at start.
struct ZoneInfo {
    int numero = 0;
    std::string nom;
    Team royaumeProprietaire = Team::Rouge; // home team
    int profondeur = 1;                     // 1 = on the border, larger = deeper in the homeland
    int strength = 1;                       // hold points of a fully held zone
    std::vector<int> neighbours;            // indexes into ZoneMap::zones
};

// The 32 zones in map order.
struct ZoneMap {
    std::vector<ZoneInfo> zones;
    std::optional<int> indexOf(std::int64_t numero) const;
};

// What the battles change; kept by the store.
struct ZoneState {
    Team royaumeactuelle = Team::Rouge; // holder
    std::int64_t scorerouge = 0;
    std::int64_t scorebleu = 0;
    int hold = 1; // 1..strength: points the attackers still need
    std::string datedernierenotif;
    bool isnotifsent = false;
};

constexpr std::size_t kZoneCount = 32;

// Every zone as one write left them. Writes to the zones of one store are numbered in the order
// they were applied, so that of two snapshots the later one is known.
struct ZoneSnapshot {
    std::uint64_t version = 0;
    std::vector<ZoneState> states;
};

// Reads and checks zones.json; on failure returns nullopt and says why in `error`.
std::optional<ZoneMap> parseZoneMap(std::string_view jsonText, std::string& error);
std::optional<ZoneMap> loadZoneMap(const std::string& path, std::string& error);

ZoneState initialState(const ZoneInfo& info);
std::vector<ZoneState> initialStates(const ZoneMap& map);

// One stored zone row, as the stores read it.
struct StoredZone {
    std::int64_t numero = 0;
    std::string royaumeactuelle;
    std::int64_t scorerouge = 0;
    std::int64_t scorebleu = 0;
    std::int64_t hold = 0;
    std::string datedernierenotif;
    bool isnotifsent = false;
};
// Puts a stored row in its place among `states` (map order). A row of a zone no longer on the map
// is skipped, and a hold is kept within the zone's strength should the map have changed.
void placeStoredZone(const ZoneMap& map, std::vector<ZoneState>& states, StoredZone row);

} // namespace semailles::backend
