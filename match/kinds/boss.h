#pragma once

#include "board/mode.h"
#include "board/plan.h"
#include "match/seams/match_hooks.h"

#include <string_view>

namespace semailles::match {

enum class Strategie { General, Griot, Makoko };

// One boss of the story: who it is, how its match is played and what beating it is worth.
struct Boss {
    board::Plan plan;
    std::string_view nom; // the name shown; the texts that follow it carry their own space
    board::Mode mode;
    std::string_view scene; // the boss's match scene
    Strategie strategie;
    std::string_view cleRecompense; // stored once the first win's gold is paid
    int orPremiereVictoire;
    std::string_view drapeau; // stored "true" on every win: what opens the next step of the story
    Classement classement;
    void (Achievements::*succes)();
    std::string_view sceneApresVictoire;
    std::string_view texteEchange; // the swap panel's text, saying why; empty for a boss who never swaps
};

// The four bosses in the order the story meets them.
const Boss& bossGeneral();
const Boss& bossGriot();
const Boss& bossMarchand();
const Boss& bossBigBoss();

// The boss of a story plan, or nullptr for any other plan.
const Boss* bossDuPlan(board::Plan plan);

// A boss who swaps does it once a match, after a move of the player's leaves him at most kEchangeTotalBoss
// seeds, unless the player's total has been at most kEchangeTotalHumain at the end of some turn before. The
// griot gives it up once the player has lost to him kEchangeLoukouzaWins - 1 times ("LoukouzaWins" counts from 1).
inline constexpr int kEchangeTotalBoss = 22;
inline constexpr int kEchangeTotalHumain = 15;
inline constexpr int kEchangeLoukouzaWins = 4;

// A repeat win pays this instead of the first win's gold.
inline constexpr int kOrVictoireRepetee = 10;

} // namespace semailles::match
