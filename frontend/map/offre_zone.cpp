/*
 * Chooses the action, text key and level a zone offers to a player's team, and finds the action
 * again from the key.
 */
#include "frontend/map/offre_zone.h"

namespace semailles::frontend {

using match::actionOnline;

OffreZone offreZone(std::string_view equipeJoueur, std::string_view royaumeProprietaire,
                    std::string_view royaumeActuelle, const NiveauxZone& niveaux) {
    // The holder is tested first: a team holding its own home zone defends it, and retakes it only
    // once another team holds it.
    if (equipeJoueur == royaumeActuelle)
        return {actionOnline::Defendre, "game.map.defendre", niveaux.defense};
    if (equipeJoueur == royaumeProprietaire)
        return {actionOnline::Reprendre, "game.map.reprendre", niveaux.reprise};
    return {actionOnline::Attaquer, "game.map.attaquer", niveaux.attaque};
}

actionOnline actionDeCle(std::string_view cle) {
    if (cle == "game.map.attaquer") return actionOnline::Attaquer;
    if (cle == "game.map.reprendre") return actionOnline::Reprendre;
    return actionOnline::Defendre;
}

} // namespace semailles::frontend
