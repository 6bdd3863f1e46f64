/*
 * Turns the zones text into a complete list or nothing. The document's shape and count are checked
 * first; then each entry is read and checked alone, and after that against its index and the
 * places already taken. One bad entry refuses the whole text.
 */
#include "frontend/map/zones.h"

#include "frontend/map/royaumes.h"

#include <nlohmann/json.hpp>

#include <set>
#include <utility>

namespace semailles::frontend {

namespace {

bool niveauValide(int niveau) {
    return niveau >= 1 && niveau <= 9;
}

// A member that is missing or of the wrong type throws, which lireZones catches; a value out of
// range gives nullopt instead.
std::optional<ZoneDefinition> lireZone(const nlohmann::json& z) {
    ZoneDefinition d;
    d.numero = z.at("numero").get<int>();
    d.nom = z.at("nom").get<std::string>();
    d.royaumeProprietaire = z.at("royaumeProprietaire").get<std::string>();
    d.ligne = z.at("ligne").get<int>();
    d.colonne = z.at("colonne").get<int>();
    d.niveauDefense = z.at("niveauDefense").get<int>();
    d.niveauAttaque = z.at("niveauAttaque").get<int>();
    d.niveauReprise = z.at("niveauReprise").get<int>();
    if (d.nom.empty() || !estUnRoyaume(d.royaumeProprietaire)) return std::nullopt;
    if (d.ligne < 0 || d.ligne >= kLignesCarte || d.colonne < 0 || d.colonne >= kColonnesCarte)
        return std::nullopt;
    if (!niveauValide(d.niveauDefense) || !niveauValide(d.niveauAttaque) || !niveauValide(d.niveauReprise))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<std::vector<ZoneDefinition>> lireZones(std::string_view json) {
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // fails the next test.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("zones") || !doc["zones"].is_array()) return std::nullopt;
    const auto& liste = doc["zones"];
    if (liste.size() != kNombreDeZones) return std::nullopt;
    std::vector<ZoneDefinition> zones;
    std::set<std::pair<int, int>> places;
    try {
        for (std::size_t i = 0; i < liste.size(); ++i) {
            auto zone = lireZone(liste[i]);
            if (!zone || zone->numero != static_cast<int>(i)) return std::nullopt;
            // The set refuses a second zone at the same row and column. As 32 zones share a 4 x 8
            // grid, a list that passes fills every cell.
            if (!places.emplace(zone->ligne, zone->colonne).second) return std::nullopt;
            zones.push_back(std::move(*zone));
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt; // a member missing or of the wrong type
    }
    return zones;
}

} // namespace semailles::frontend
