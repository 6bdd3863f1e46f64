/*
 * Links the room's view numbers to hole names in both directions, giving this device's holes out
 * in scan order as their views arrive.
 */
#include "match/kinds/objets_en_reseau.h"

#include "board/hole_names.h"

namespace semailles::match {

std::optional<ObjetsEnReseau::TrouCree> ObjetsEnReseau::creerTrou(int viewId, board::Side side) {
    if (crees_ >= board::kHoles) return std::nullopt;
    const board::HoleCoord h = board::holeAtScan(crees_++);
    std::string nom = board::holeName(side, h);
    noms_[viewId] = nom;
    // Only this device's holes enter this map, so vueDe finds nothing for a hole set by
    // placerTrou.
    vues_[nom] = viewId;
    return TrouCree{h, std::move(nom)};
}

std::optional<std::string> ObjetsEnReseau::nomDe(int viewId) const {
    auto found = noms_.find(viewId);
    if (found == noms_.end()) return std::nullopt;
    return found->second;
}

std::optional<int> ObjetsEnReseau::vueDe(std::string_view nom) const {
    auto found = vues_.find(nom);
    if (found == vues_.end()) return std::nullopt;
    return found->second;
}

} // namespace semailles::match
