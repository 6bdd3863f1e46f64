/*
 * Keeps one persistent object alive across scene loads, with the registry in the engine's state
 * naming the current one. The first to wake claims the entry, and Loader creates an object only
 * while that entry is empty.
 */
#include "frontend/scenes/game_manager.h"

#include "frontend/scenes/load_level.h"
#include "platform/engine/engine.h"

namespace semailles::frontend {

void GameManager::awake() {
    auto& registry = state<GameManagerRegistry>();
    if (registry.instance && registry.instance != this) {
        gameObject().destroy();
        return;
    }
    registry.instance = this;
    // The topmost parent is kept, so the whole tree survives with it.
    platform::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine().dontDestroyOnLoad(*root);
}

void GameManager::onDestroy() {
    auto& registry = state<GameManagerRegistry>();
    // A duplicate being destroyed must leave the first one's entry alone.
    if (registry.instance == this) registry.instance = nullptr;
}

void Loader::awake() {
    if (!state<GameManagerRegistry>().instance) engine().instantiate(templateName_);
    if (auto* object = engine().find(quietObject_))
        if (auto* loader = object->getComponent<LoadLevel>()) loader->setEnabled(false);
}

} // namespace semailles::frontend
