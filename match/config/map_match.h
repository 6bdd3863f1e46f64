#pragma once

#include "match/config/match_kind.h"

namespace semailles::match {

// The world map's own state: the zone open (copied into the match's MatchSpec when an attack is paid) and the
// attack of the last zone match booked, whose bonus goes with the victories the map sends next.
struct MapMatch {
    int niveauDifficulte = 1;    // the open zone's difficulty: the computer's depth
    int numZone = 0;             // the zone open
    actionOnline action = actionOnline::Defendre; // what its panel offers this team
    typeAttque attaqueDuScore = typeAttque::Fleche;
};

} // namespace semailles::match
