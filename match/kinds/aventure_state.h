#pragma once

#include "board/hole.h"
#include "match/effects/orage.h"

#include <vector>

namespace semailles::match {

class TraitementsPartagesModeAventure;

// Process-wide fields of a story match, reset when a boss's scene starts.
struct AventureState {
    bool isFinTempsAtteint = false;  // the match clock or the move's time ran out
    bool tempsEpuise = false;        // the human's time for a move ran out: the human has lost
    int coupJoueAvantChangement = 0; // the board swap has happened in this match
    bool isHumainDejaMene = false;   // the human's total has been 15 or lower: no swap any more
    bool echangeEnCours = false;     // the swap is shown: the computer waits
    Orage orage;
    std::vector<board::HoleCoord> listeTrouAchacher;   // the computer's holes the storm hides
    TraitementsPartagesModeAventure* effets = nullptr; // the boss scene's effects
};

} // namespace semailles::match
