#include "app/game/accounts_wiring.h"

#include "frontend/accounts/compte_scene.h"
#include "frontend/accounts/friend_scenes.h"

namespace semailles::app {

void wireAccounts(platform::Engine& engine) {
    frontend::registerCompteScene(engine);
    frontend::registerFriendScenes(engine);
}

} // namespace semailles::app
