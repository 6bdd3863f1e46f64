#include "app/game/online_wiring.h"

#include "frontend/menus/transition_online.h"
#include "match/kinds/en_ligne_salle.h"
#include "match/kinds/spectateur_salle.h"

namespace semailles::app {

void wireOnline(platform::Engine& engine) {
    match::ajouterMatchEnLigne(engine);
    match::ajouterSpectateurs(engine);
    frontend::registerTransitionOnlineScene(engine);
}

} // namespace semailles::app
