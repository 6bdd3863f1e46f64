/*
 * Registers the menu scenes through one call; the mode menu goes in before the hub, whose column
 * holds a button that leads to it.
 */
#include "frontend/menus/menu_scenes.h"

#include "frontend/menus/launch_scenes.h"
#include "frontend/menus/main_menu_scene.h"
#include "frontend/menus/map_scene.h"
#include "frontend/menus/niveau_scene.h"
#include "frontend/tips/encyclopedia_scenes.h"

namespace semailles::frontend {

void registerMenuScenes(platform::Engine& engine) {
    registerLaunchScenes(engine);
    registerMainMenuScene(engine);
    registerEncyclopediaScenes(engine);
    registerNiveauScene(engine);
    registerMapScene(engine);
}

} // namespace semailles::frontend
