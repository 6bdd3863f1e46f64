/*
 * Turns the JSON description of the zones into a checked ZoneMap and builds the states that go
 * with it. loadZoneMap reads the file and passes its text to parseZoneMap, which gives up on the
 * whole map at the first error. Neighbours are resolved in a second pass, since a zone may name
 * one that is listed after it. placeStoredZone writes into a vector that must already have its
 * full size, as initialStates makes it.
 */
#include "server/backend/zones.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace semailles::backend {

// A linear search that returns the first match; the 64-bit parameter lets a stored number be
// compared without narrowing it.
std::optional<int> ZoneMap::indexOf(std::int64_t numero) const {
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (zones[i].numero == numero) return static_cast<int>(i);
    return std::nullopt;
}

// The home team holds the zone at full strength; scores and notification fields keep the defaults
// of ZoneState.
ZoneState initialState(const ZoneInfo& info) {
    ZoneState state;
    state.royaumeactuelle = info.royaumeProprietaire;
    state.hold = info.strength;
    return state;
}

std::vector<ZoneState> initialStates(const ZoneMap& map) {
    std::vector<ZoneState> states;
    states.reserve(map.zones.size());
    for (const ZoneInfo& info : map.zones) states.push_back(initialState(info));
    return states;
}

void placeStoredZone(const ZoneMap& map, std::vector<ZoneState>& states, StoredZone row) {
    auto index = map.indexOf(row.numero);
    if (!index) return;
    const ZoneInfo& info = map.zones[static_cast<std::size_t>(*index)];
    ZoneState& s = states[static_cast<std::size_t>(*index)];
    // A holder name that parseTeam does not know falls back to the home team.
    s.royaumeactuelle = parseTeam(row.royaumeactuelle).value_or(info.royaumeProprietaire);
    s.scorerouge = row.scorerouge;
    s.scorebleu = row.scorebleu;
    // Clamped before the cast, so a large stored value cannot wrap: with strength 10, 0 becomes 1
    // and 5000000000 becomes 10.
    s.hold = static_cast<int>(std::clamp<std::int64_t>(row.hold, 1, info.strength));
    s.datedernierenotif = std::move(row.datedernierenotif);
    s.isnotifsent = row.isnotifsent;
}

namespace {

// Gives nullopt alike for a missing member, a number written as 3.0 and a value outside min to
// max, both ends included, so the caller needs one test for them.
std::optional<int> intMember(const nlohmann::json& zone, const char* name, int min, int max) {
    auto it = zone.find(name);
    if (it == zone.end() || !it->is_number_integer()) return std::nullopt;
    auto value = it->get<std::int64_t>();
    if (value < min || value > max) return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<ZoneMap> parseZoneMap(std::string_view jsonText, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test catches.
    auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("zones") || !doc["zones"].is_array()) {
        error = "zones file: expected an object with a \"zones\" array";
        return std::nullopt;
    }
    const auto& list = doc["zones"];
    if (list.size() != kZoneCount) {
        error = "zones file: expected " + std::to_string(kZoneCount) + " zones, found " + std::to_string(list.size());
        return std::nullopt;
    }
    ZoneMap map;
    std::set<int> numbers;
    std::vector<std::vector<int>> neighbourNumbers;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& z = list[i];
        std::string where = "zones file: zone " + std::to_string(i) + ": ";
        if (!z.is_object()) {
            error = where + "not an object";
            return std::nullopt;
        }
        ZoneInfo info;
        auto numero = intMember(z, "numero", 0, 1'000'000);
        auto depth = intMember(z, "profondeur", 1, 100);
        auto strength = intMember(z, "nbvictoirerequise", 1, 1'000'000);
        // contains must come first: z is const, and the subscript of a const object requires the
        // key to exist.
        auto home = z.contains("royaumeProprietaire") && z["royaumeProprietaire"].is_string()
                        ? parseTeam(z["royaumeProprietaire"].get<std::string>())
                        : std::nullopt;
        if (!numero || !depth || !strength || !home) {
            error = where + "needs integer numero, profondeur, nbvictoirerequise and royaumeProprietaire Rouge or Bleu";
            return std::nullopt;
        }
        // insert reports whether the number is new. Unique numbers are what lets indexOf stop at
        // its first match.
        if (!numbers.insert(*numero).second) {
            error = where + "numero " + std::to_string(*numero) + " appears twice";
            return std::nullopt;
        }
        info.numero = *numero;
        info.profondeur = *depth;
        info.strength = *strength;
        info.royaumeProprietaire = *home;
        // The name is optional: if it is missing or not a string, nom stays empty and the map is
        // still accepted.
        if (z.contains("nom") && z["nom"].is_string()) info.nom = z["nom"].get<std::string>();
        std::vector<int> around;
        // A zone without voisins gets an empty list, but a voisins of another type is an error.
        if (z.contains("voisins")) {
            if (!z["voisins"].is_array()) {
                error = where + "voisins must be an array of zone numbers";
                return std::nullopt;
            }
            for (const auto& n : z["voisins"]) {
                if (!n.is_number_integer()) {
                    error = where + "voisins must be an array of zone numbers";
                    return std::nullopt;
                }
                around.push_back(n.get<int>());
            }
        }
        // Both vectors grow by one per zone, so entry i of neighbourNumbers belongs to zone i in
        // the next pass.
        neighbourNumbers.push_back(std::move(around));
        map.zones.push_back(std::move(info));
    }
    for (std::size_t i = 0; i < map.zones.size(); ++i) {
        for (int numero : neighbourNumbers[i]) {
            auto index = map.indexOf(numero);
            // A zone that names itself is refused with the same message as one that names an
            // unknown number.
            if (!index || *index == static_cast<int>(i)) {
                error = "zones file: zone " + std::to_string(map.zones[i].numero) + " has an unknown neighbour " +
                        std::to_string(numero);
                return std::nullopt;
            }
            map.zones[i].neighbours.push_back(*index);
        }
    }
    // Neighbourhood is mutual, so that a lock never depends on which side the file named.
    for (std::size_t i = 0; i < map.zones.size(); ++i)
        for (int j : map.zones[i].neighbours) {
            auto& back = map.zones[static_cast<std::size_t>(j)].neighbours;
            // If the zone at index 0 lists index 1, then 0 must be found in the list of 1;
            // otherwise the map is refused.
            if (std::find(back.begin(), back.end(), static_cast<int>(i)) == back.end()) {
                error = "zones file: zones " + std::to_string(map.zones[i].numero) + " and " +
                        std::to_string(map.zones[static_cast<std::size_t>(j)].numero) + " are not mutual neighbours";
                return std::nullopt;
            }
        }
    return map;
}

std::optional<ZoneMap> loadZoneMap(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read zones file " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parseZoneMap then refuses as malformed JSON.
    text << in.rdbuf();
    return parseZoneMap(text.str(), error);
}

} // namespace semailles::backend
