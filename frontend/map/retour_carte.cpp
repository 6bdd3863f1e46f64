#include "frontend/map/retour_carte.h"

#include "frontend/map/gestionnaire_attaque.h"
#include "frontend/map/gestionnaire_map.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::frontend {

void RetourCarte::update() {
    if (!engine().input().backPressed()) return;
    // A launched attack is on its way to the match: the key waits with the buttons.
    if (attaque_.lancee()) return;
    if (carte_.panelAttaque && carte_.panelAttaque->activeSelf()) return carte_.cacherOptionsAttaque();
    if (carte_.panelInfoZone && carte_.panelInfoZone->activeSelf()) return carte_.cacherPanelInfoZone();
    loadScene(engine(), kSceneMainMenu);
}

} // namespace semailles::frontend
