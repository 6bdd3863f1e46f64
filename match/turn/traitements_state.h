#pragma once

#include <string>
#include <vector>

namespace semailles::match {

// Process-wide fields of the turn engine, reset when a match scene is created.
struct TraitementsState {
    int nbTour = 0;                 // turns started since the last human move; a relay starts one too
    std::string typeEnCours;        // side of the running or last turn
    bool leJoueurAprisUneDecision = false; // a hole has been chosen: stops the online move timer
    bool isPartieArreterDeForce = false;   // the opponent left: the online match was stopped

    int scoreRougePartie = 0;
    int scoreBleuPartieJoueur2 = 0;
    int comboScoringJoueur1 = 0;
    int comboScoringJoueur2 = 0;
    int nbPionMangeScoring = 0;
    int nbPionMangeScoringJoueur2 = 0;

    int nbAttenteEtoile = 0;        // end-of-turns to wait before a star is due; 0: no wait drawn
    int nbEtoileCompteur = 0;
    bool isAffichageEtoiloiseActivate = false; // a star is due
    bool isEtoileStillActivate = false;        // a star is showing
    int colonneEtoile = -1;

    std::vector<std::string> coupsDeLaPartie; // the holes of every move played in this match, in order
};

} // namespace semailles::match
