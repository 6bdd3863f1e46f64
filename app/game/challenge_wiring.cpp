#include "app/game/challenge_wiring.h"

#include "frontend/challenges/challenge_menu_scene.h"
#include "match/kinds/challenge_scenes.h"

namespace semailles::app {

void wireChallenges(platform::Engine& engine) {
    match::registerChallengeScenes(engine);
    frontend::registerChallengeMenuScene(engine);
}

} // namespace semailles::app
