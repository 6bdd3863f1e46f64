/*
 * Routes a scene change through the persistent loading screen when one can be found, and straight
 * to the engine otherwise.
 */
#include "frontend/scenes/scene_loading.h"

#include "frontend/scenes/load_level.h"
#include "platform/engine/engine.h"

namespace semailles::frontend {

LoadLevel* persistentLoadLevel(platform::Engine& engine) {
    // The search takes in inactive objects, so a switched-off manager is still found.
    platform::GameObject* manager = engine.findIncludingInactive(kGameManagerClone);
    return manager ? manager->getComponent<LoadLevel>() : nullptr;
}

void loadScene(platform::Engine& engine, const std::string& name) {
    if (LoadLevel* loader = persistentLoadLevel(engine))
        loader->ChargementScene(name);
    else
        engine.loadSceneAsync(name);
}

} // namespace semailles::frontend
