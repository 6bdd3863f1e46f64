#pragma once

#include "board/mode.h"
#include "board/plan.h"

namespace semailles::match {

using board::Mode;
using board::Plan;

// What the player does to a zone in a map match; the values are stored and sent.
enum class actionOnline : int { Defendre = 0, Attaquer = 1, Reprendre = 2 };
// The attack used in a map match; the values are stored and sent.
enum class typeAttque : int { Fleche = 0, Eclair = 1, Meteorite = 2 };

// The match the menus have chosen, read by the match scenes. Lives for the whole process:
// each menu sets what it needs, nothing resets it between matches.
struct MatchConfig {
    Plan planChoisi = Plan::Base;
    Mode modeChoisi = Mode::NdiriNaMo;
    bool isOnline = false;
    bool isSinglePlayer = true;
    bool isRandom = false;
    bool isTuto = false;
    bool isModeAventure = false;
    bool isModeChallenge = false;
    bool isModeMap = false;
    actionOnline actionChoisie = actionOnline::Defendre;
    typeAttque attaqueType = typeAttque::Fleche;

    // The story and challenge menus clear each other's flags before they set their own.
    void reinitialiserVariables() { isModeAventure = isModeChallenge = isModeMap = false; }
};

} // namespace semailles::match
