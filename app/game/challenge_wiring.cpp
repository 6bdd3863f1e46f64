/*
 * The challenge and tutorial scenes are split between match and frontend, so one call here runs
 * the registrations of both on the same engine.
 */
#include "app/game/challenge_wiring.h"

#include "frontend/challenges/challenge_menu_scene.h"
#include "frontend/challenges/tutorial_scenes.h"
#include "match/kinds/challenge_scenes.h"
#include "match/kinds/tutoriel_scene.h"

namespace semailles::app {

void wireChallenges(platform::Engine& engine) {
    match::registerChallengeScenes(engine);
    frontend::registerChallengeMenuScene(engine);
    frontend::registerTutorialScenes(engine);
    match::registerTutorielPart2Scene(engine);
}

} // namespace semailles::app
