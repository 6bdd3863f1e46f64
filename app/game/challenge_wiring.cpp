#include "app/game/challenge_wiring.h"

#include "match/kinds/challenge_scenes.h"

namespace semailles::app {

void wireChallenges(platform::Engine& engine) {
    match::registerChallengeScenes(engine);
}

} // namespace semailles::app
