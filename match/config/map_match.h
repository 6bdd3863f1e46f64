#pragma once

namespace semailles::match {

// What the world map tells a match it launches. The map fills it; a classic match leaves it alone.
struct MapMatch {
    bool isMap = false;          // the match was launched from a zone of the map
    int niveauDifficulte = 1;    // that zone's difficulty: the computer's depth
    int numZone = 0;             // the zone being played
};

} // namespace semailles::match
