/*
 * Asks the engine to load the stored scene when the input reports back.
 */
#include "app/game/return_on_back.h"

#include "platform/engine/engine.h"

namespace semailles::app {

void ReturnOnBack::update() {
    if (engine().input().backPressed()) engine().loadSceneAsync(scene_);
}

} // namespace semailles::app
