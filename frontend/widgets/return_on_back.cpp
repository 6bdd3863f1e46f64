/*
 * Checks the back key at each update and loads the scene given at construction.
 */
#include "frontend/widgets/return_on_back.h"

#include "frontend/scenes/scene_loading.h"
#include "platform/engine/engine.h"

namespace semailles::frontend {

void ReturnOnBack::update() {
    if (engine().input().backPressed()) loadScene(engine(), scene_);
}

} // namespace semailles::frontend
