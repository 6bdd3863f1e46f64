#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::frontend {

// What never changes about a zone of the map, from the zones file the backend reads too.
struct ZoneDefinition {
    int numero = 0;
    std::string nom;
    std::string royaumeProprietaire; // the home team, "Rouge" or "Bleu"
    int ligne = 0;                   // its place on the 4 x 8 grid of the map
    int colonne = 0;
    int niveauDefense = 1;
    int niveauAttaque = 1;
    int niveauReprise = 1;
};

inline constexpr int kNombreDeZones = 32;
inline constexpr int kLignesCarte = 4;
inline constexpr int kColonnesCarte = 8;

// The text of the zones resource shipped with the game; filled by the application.
struct ZonesResource {
    static constexpr bool madeByTheWiring = true;
    std::function<std::optional<std::string>()> lire;
};

// The 32 zones in the map's fixed order (element i is zone i); nullopt when the text is not a whole,
// well-formed list of the 32 zones numbered 0 to 31 on distinct places of the grid.
std::optional<std::vector<ZoneDefinition>> lireZones(std::string_view json);

} // namespace semailles::frontend
