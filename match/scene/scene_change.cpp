/*
 * Switches scenes through the wired loader if there is one, otherwise through the engine's
 * asynchronous load, after resetting the time scale to 1.
 */
#include "match/scene/scene_change.h"

#include "match/seams/match_hooks.h"
#include "platform/engine/engine.h"

#include <string>

namespace semailles::match {

void chargerScene(platform::Engine& engine, std::string_view nom) {
    engine.setTimeScale(1);
    if (auto scenes = engine.state<MatchHooks>().scenes)
        scenes->ChargementScene(nom);
    else
        engine.loadSceneAsync(std::string(nom));
}

} // namespace semailles::match
