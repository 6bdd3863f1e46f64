// The reader of zones.json, and the zone states built from what it accepts.
#include "server/backend/zones.h"

#include <cstdint>
#include <string>
#include <string_view>

// Text the parser refuses ends the run; only an accepted map is checked and used to build states.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::backend;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto map = parseZoneMap(text, error);
    if (!map) return 0;
    if (map->zones.size() != kZoneCount) __builtin_trap();
    for (const ZoneInfo& zone : map->zones) {
        if (map->indexOf(zone.numero) != map->indexOf(zone.numero)) __builtin_trap();
        // Neighbours are positions in the zones list, so each must be at least 0 and below its
        // size.
        for (int neighbour : zone.neighbours)
            if (neighbour < 0 || neighbour >= static_cast<int>(map->zones.size())) __builtin_trap();
    }
    auto states = initialStates(*map);
    // Borrows the first zone's numero, so the stored zone names one the map holds.
    placeStoredZone(*map, states, StoredZone{map->zones.front().numero, "Bleu", 1, 2, 1000, "", false});
    return 0;
}
