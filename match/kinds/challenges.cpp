/*
 * Turns a challenge number into its row of the fixed table and copies that row into the match
 * configuration, always before the scene is loaded.
 */
#include "match/kinds/challenges.h"

#include "match/config/match_config.h"
#include "match/scene/scene_change.h"
#include "platform/engine/engine.h"

#include <algorithm>

namespace semailles::match {

const Challenge& challenge(int numero) {
    // Out-of-range numbers fall on the nearest challenge: 0 gives index 0, the first, and 9 gives
    // index 5, the sixth.
    return kChallenges[std::clamp(numero, 1, 6) - 1];
}

std::optional<int> numeroDuChallenge(board::Plan plan) {
    for (const Challenge& c : kChallenges)
        if (c.plan == plan) return c.numero;
    return std::nullopt;
}

void configurerChallenge(platform::Engine& engine, int numero) {
    const Challenge& c = challenge(numero);
    auto& config = engine.state<MatchConfig>();
    config.match = MatchSpec::challengeNumber(c.numero);
    config.modeChoisi = c.mode;
    config.planChoisi = c.plan;
}

void lancerChallenge(platform::Engine& engine, int numero) {
    configurerChallenge(engine, numero);
    chargerScene(engine, challenge(numero).scene);
}

} // namespace semailles::match
