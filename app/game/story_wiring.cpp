/*
 * Registers the boss, dashboard and story scenes with the engine; it loads none of them, leaving
 * that to whoever starts one.
 */
#include "app/game/story_wiring.h"

#include "frontend/histoire/histoire_scenes.h"
#include "frontend/histoire/tableau_de_bord_scene.h"
#include "match/scene/boss_scenes.h"

namespace semailles::app {

void wireStory(platform::Engine& engine) {
    match::registerBossScenes(engine);
    frontend::registerTableauDeBordHistoire(engine);
    frontend::registerHistoireScenes(engine);
}

} // namespace semailles::app
