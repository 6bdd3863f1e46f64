#pragma once

#include "board/mode.h"
#include "board/plan.h"
#include "progress/settings_keys.h"

#include <array>
#include <optional>
#include <string_view>

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// One of the six challenges: its layout plan, variant, scene, the flag a win stores and, for the last three,
// the flag the shop stores when it is bought.
struct Challenge {
    int numero;
    board::Plan plan;
    board::Mode mode;
    const char* scene;
    std::string_view termine;
    std::string_view paye; // empty: never bought
};

inline constexpr std::array<Challenge, 6> kChallenges{{
    {1, board::Plan::Challenge1, board::Mode::NdiriNaMo, "Challenge1", progress::keys::defi1Termine, ""},
    {2, board::Plan::Challenge2, board::Mode::NdiriNaMo, "Challenge2", progress::keys::defi2Termine, ""},
    {3, board::Plan::Challenge3, board::Mode::Avion, "Challenge3", progress::keys::defi3Termine, ""},
    {4, board::Plan::Challenge4, board::Mode::Avion, "Challenge4", progress::keys::defi4Termine,
     progress::keys::defi4Paye},
    {5, board::Plan::Challenge5, board::Mode::Avion, "Challenge5", progress::keys::defi5Termine,
     progress::keys::defi5Paye},
    {6, board::Plan::Challenge6, board::Mode::NdiriNaMo, "Challenge6", progress::keys::defi6Termine,
     progress::keys::defi6Paye},
}};

// The challenge of number 1 to 6.
const Challenge& challenge(int numero);
// The challenge played on that plan, if it is a challenge's.
std::optional<int> numeroDuChallenge(board::Plan plan);

// The match configuration for the challenge, as every way into it sets it.
void configurerChallenge(platform::Engine& engine, int numero);
// Sets the match configuration for the challenge and loads its scene: the menu's start buttons, once they
// have checked what they check, and the end panel's replay, which checks nothing.
void lancerChallenge(platform::Engine& engine, int numero);

} // namespace semailles::match
