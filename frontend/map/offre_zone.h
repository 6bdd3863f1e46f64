#pragma once

#include "match/config/match_config.h"

#include <string_view>

namespace semailles::frontend {

// The action a zone offers the player, the key that labels its button and the level it is played at.
struct OffreZone {
    match::actionOnline action = match::actionOnline::Defendre;
    const char* cle = "game.map.defendre";
    int niveau = 1;
};

struct NiveauxZone {
    int defense = 1;
    int attaque = 1;
    int reprise = 1;
};

// A team defends what it holds; it retakes its own home lost to the other team; it attacks the rest.
OffreZone offreZone(std::string_view equipeJoueur, std::string_view royaumeProprietaire,
                    std::string_view royaumeActuelle, const NiveauxZone& niveaux);

// The action whose key labels the zone's button.
match::actionOnline actionDeCle(std::string_view cle);

} // namespace semailles::frontend
