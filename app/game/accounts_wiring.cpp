#include "app/game/accounts_wiring.h"

#include "frontend/accounts/bantolu_google_play.h"
#include "frontend/accounts/compte_scene.h"
#include "frontend/accounts/friend_scenes.h"
#include "frontend/accounts/reception_notifications.h"
#include "frontend/games/games_ids.h"
#include "online/backend_client.h"
#include "online/backend_push_service.h"
#include "platform/engine/engine.h"
#include "platform/services/games_service.h"
#include "platform/services/push.h"
#include "progress/files/jeton_du_profil.h"

namespace semailles::app {

namespace {

// The desktop game's push service and the backend client it posts with, kept alive together.
struct BackendPush {
    explicit BackendPush(platform::Engine& engine)
        : client(engine.http(), engine.state<online::UrlJoueur>().valeur) {
        progress::signerAvecLeProfil(client, engine.files(), engine.log(), engine.clock());
    }
    online::BackendClient client;
    online::BackendPushService service{client};
};

} // namespace

void wireAccounts(platform::Engine& engine) {
    auto push = std::make_shared<BackendPush>(engine);
    engine.state<platform::PushAccess>().service =
        std::shared_ptr<platform::PushService>(push, &push->service);
    engine.provide<frontend::IdsClassements>().idClassement =
        [ids = frontend::configuredGamesIds()](match::Classement c) { return ids.classement(c); };
    // The desktop's games service asks for a name on its first sign-in: the launch signs in only once
    // one is kept, and the player signs in where the game offers it.
    engine.state<frontend::ConnexionAuLancement>().sansQuestion = [](const platform::GamesService& games) {
        return games.signedIn();
    };
    frontend::ajouterServiceDeJeuxAuLancement(engine);
    frontend::registerCompteScene(engine);
    frontend::registerFriendScenes(engine);
    frontend::ajouterReceptionNotifications(engine);
}

} // namespace semailles::app
