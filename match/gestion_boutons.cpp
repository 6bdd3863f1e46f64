/*
 * Answers the match's buttons by showing or hiding a panel, changing the time scale or loading a
 * scene.
 */
#include "match/gestion_boutons.h"

#include "match/match_config.h"
#include "match/scene_change.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::match {

namespace {

// The online pause menu and replay exchange belong to the networked match.
bool enLigne(const platform::Component& c) { return c.engine().state<MatchConfig>().isOnline; }

} // namespace

void GestionBoutons::ActiverMenuPause(platform::GameObject& panel) {
    panel.setActive(true);
    // An online match keeps running behind the panel; only an offline one is stopped.
    if (!enLigne(*this)) engine().setTimeScale(0);
}

void GestionBoutons::Restart(platform::GameObject& panel) {
    panel.setActive(true);
    engine().setTimeScale(0);
}

void GestionBoutons::Resume(platform::GameObject& panel) {
    panel.setActive(false);
    engine().setTimeScale(1);
}

// The time scale is left alone, so opening this panel over a paused match keeps it paused, and No
// goes back to that pause.
void GestionBoutons::Exit(platform::GameObject& panel) { panel.setActive(true); }

void GestionBoutons::No(platform::GameObject& panel) { panel.setActive(false); }

void GestionBoutons::Yes() { chargerScene(engine(), "Map"); }

void GestionBoutons::RecommencerPartie() { chargerScene(engine(), "Jeu"); }

void GestionBoutons::afficherPanelTutoRapide() {
    // A hidden panel is inactive, so the lookup has to include inactive objects; without such a
    // panel nothing happens.
    if (auto* panel = engine().findIncludingInactive("PanelTutoRapide")) panel->setActive(true);
}

void GestionBoutons::cacherPanelTutoRapide() {
    if (auto* panel = engine().findIncludingInactive("PanelTutoRapide")) panel->setActive(false);
}

void GestionBoutons::Rejouer() {
    if (!enLigne(*this)) chargerScene(engine(), "Jeu");
}

void GestionBoutons::NePasRejouer() { chargerScene(engine(), "Map"); }

} // namespace semailles::match
