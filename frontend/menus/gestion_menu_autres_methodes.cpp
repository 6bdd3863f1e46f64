/*
 * Opens and closes the quit question and confirms it, with the back key calling the same methods
 * as the buttons.
 */
#include "frontend/menus/gestion_menu_autres_methodes.h"

#include "frontend/menus/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::frontend {

void GestionMenuAutresMethodes::Quit() {
    if (panelQuitter) panelQuitter->setActive(true);
}

void GestionMenuAutresMethodes::quitterOui() {
    engine().requestQuit();
}

void GestionMenuAutresMethodes::quitterNon() {
    if (panelQuitter) panelQuitter->setActive(false);
}

void MenuBackKey::update() {
    // A pop-up takes the back key for itself.
    if (!engine().input().backPressed() || popupShowing(engine())) return;
    // Without a panel the question can't be open, so the key calls Quit(), which then does
    // nothing.
    if (menu_.panelQuitter && menu_.panelQuitter->activeSelf())
        menu_.quitterOui();
    else
        menu_.Quit();
}

} // namespace semailles::frontend
