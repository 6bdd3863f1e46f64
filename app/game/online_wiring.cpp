#include "app/game/online_wiring.h"

#include "frontend/chat/match_chat.h"
#include "frontend/menus/transition_online.h"
#include "match/kinds/en_ligne_salle.h"
#include "match/kinds/watching_room.h"
#include "match/scene/jeu_scene.h"
#include "platform/engine/engine.h"

namespace semailles::app {

void wireOnline(platform::Engine& engine) {
    match::ajouterMatchEnLigne(engine);
    match::ajouterSpectateurs(engine);
    // The chat is the shop's, a screen of the front end: match/ knows nothing of it.
    engine.registry().addPart(match::kSceneJeu, frontend::kMatchChatPart, frontend::addMatchChat);
    frontend::registerTransitionOnlineScene(engine);
}

} // namespace semailles::app
