#include "app/game/accounts_wiring.h"

#include "frontend/accounts/compte_scene.h"
#include "frontend/accounts/friend_scenes.h"
#include "online/backend_client.h"
#include "platform/engine/engine.h"

#include <cstdlib>

namespace semailles::app {

void wireAccounts(platform::Engine& engine) {
    // A backend other than the build's, for a test server or a second deployment.
    if (const char* url = std::getenv("SEMAILLES_URL_JOUEUR"); url && *url)
        engine.state<online::UrlJoueur>().valeur = url;
    frontend::registerCompteScene(engine);
    frontend::registerFriendScenes(engine);
}

} // namespace semailles::app
