#include "app/game/story_wiring.h"

#include "match/scene/boss_scenes.h"

namespace semailles::app {

void wireStory(platform::Engine& engine) { match::registerBossScenes(engine); }

} // namespace semailles::app
