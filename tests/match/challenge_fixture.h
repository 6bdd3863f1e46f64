#pragma once

#include "match_fixture.h"

#include "match/kinds/challenge_scenes.h"
#include "match/kinds/challenges.h"
#include "match/kinds/mode_challenge.h"

namespace semailles::match::testing {

// A challenge's match scene, which configures itself as its launcher does, on virtual time.
class ChallengeFixture : public MatchFixture {
  protected:
    // Loads challenge n with the computer named after draw 0; every challenge but the first draws who starts.
    void demarrerChallenge(int n, Premier premier) {
        registerChallengeScenes(engine());
        driver.random().queueInt(0);
        driver.random().queueInt(static_cast<int>(premier));
        ASSERT_TRUE(driver.loadScene(challenge(n).scene));
        debut = driver.now();
        driver.frames(1);
    }

    ChallengeState& defi() { return engine().state<ChallengeState>(); }
    int score() { return engine().state<TraitementsState>().scoreRougePartie; }
};

} // namespace semailles::match::testing
