#include "app/game/accounts_wiring.h"

#include "frontend/accounts/compte_scene.h"

namespace semailles::app {

void wireAccounts(platform::Engine& engine) { frontend::registerCompteScene(engine); }

} // namespace semailles::app
