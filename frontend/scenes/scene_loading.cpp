#include "frontend/scenes/scene_loading.h"

#include "frontend/scenes/load_level.h"
#include "platform/engine/engine.h"

namespace semailles::frontend {

void loadScene(platform::Engine& engine, const std::string& name) {
    platform::GameObject* manager = engine.findIncludingInactive(kGameManagerClone);
    auto* loader = manager ? manager->getComponent<LoadLevel>() : nullptr;
    if (loader)
        loader->ChargementScene(name);
    else
        engine.loadSceneAsync(name);
}

} // namespace semailles::frontend
