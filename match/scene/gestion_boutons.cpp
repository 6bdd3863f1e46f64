/*
 * Carries out the pause menu, its confirmations, the quick rules and the replay panel, for button
 * presses as well as the back key. Panels are simply switched on and off, and their active state
 * is the only record of what is open, which retour reads to choose its action. Opening the pause
 * menu stops time offline, and Resume starts it again. Leaving or replaying loads a scene, except
 * that an online replay is first asked of the networked match.
 */
#include "match/scene/gestion_boutons.h"

#include "match/config/match_config.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "match/scene/scene_change.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace semailles::match {

namespace {

bool enLigne(const platform::Component& c) { return c.engine().state<MatchConfig>().isOnline(); }

// The networked match, when the match is online and one is wired.
OnlineMatch* reseau(const platform::Component& c) {
    return enLigne(c) ? c.engine().state<OnlineState>().match.get() : nullptr;
}

void quitterEnLigne(const platform::Component& c) {
    OnlineMatch* online = reseau(c);
    if (!online) return;
    online->quitterSalle();
    // Only the side that is not red has its screen set to paysageGauche on leaving, and only when
    // a screen hook is wired.
    if (!c.engine().state<OnlineState>().isRouge)
        if (auto screen = c.engine().state<MatchHooks>().screen) screen->paysageGauche();
}

} // namespace

void GestionBoutons::update() {
    if (engine().input().backPressed()) retour();
}

void GestionBoutons::retour() {
    auto& e = engine();
    // Gives the panel only if it exists and is active, so a scene built without it counts as
    // closed.
    auto ouvert = [&](const char* nom) {
        platform::GameObject* panel = objet(e, nom);
        return panel && panel->activeSelf() ? panel : nullptr;
    };
    // Either of these swallows the key, so the pause menu cannot open over them.
    if (ouvert(jeu::BloqueurScene) || ouvert(jeu::PanelRejouer)) return;
    // Tested from the top down: a confirmation opens over the pause menu, so testing the menu
    // first would resume the match with the question still on screen.
    if (ouvert(jeu::PanelTutoRapide)) {
        cacherPanelTutoRapide();
    } else if (platform::GameObject* confirmation = ouvert(jeu::PanelRestart)) {
        No(*confirmation);
    } else if (platform::GameObject* confirmation = ouvert(jeu::PanelExit)) {
        No(*confirmation);
    } else if (platform::GameObject* pause = ouvert(jeu::PanelPause)) {
        Resume(*pause);
    } else if (platform::GameObject* pause = objet(e, jeu::PanelPause)) {
        ActiverMenuPause(*pause);
    }
}

void GestionBoutons::ActiverMenuPause(platform::GameObject& panel) {
    panel.setActive(true);
    const MatchSpec& match = engine().state<MatchConfig>().match;
    if (!match.online()) engine().setTimeScale(0);
    if (!match.online() && !match.map()) return;
    // Online the game goes on, and a zone is played again only by paying for another attack: no restart,
    // the exit button takes its place.
    platform::GameObject* restart = panel.findDescendant(jeu::BoutonRestart);
    platform::GameObject* exit = panel.findDescendant(jeu::BoutonExit);
    if (!restart || !exit) return;
    // Opening the menu again is harmless: the hidden restart button keeps its position, so the
    // same value is copied.
    exit->transform.position = restart->transform.position;
    restart->setActive(false);
}

void GestionBoutons::Restart(platform::GameObject& panel) {
    panel.setActive(true);
    engine().setTimeScale(0);
}

void GestionBoutons::Resume(platform::GameObject& panel) {
    panel.setActive(false);
    // Sets normal speed whatever it was before, which changes nothing online, where the pause menu
    // left time running.
    engine().setTimeScale(1);
}

void GestionBoutons::Exit(platform::GameObject& panel) { panel.setActive(true); }

// Time is left alone: behind a confirmation opened from the pause menu, the menu is still up and
// the match still stopped.
void GestionBoutons::No(platform::GameObject& panel) { panel.setActive(false); }

void GestionBoutons::Yes() {
    // The room is left before the scene changes; offline this call does nothing.
    quitterEnLigne(*this);
    chargerScene(engine(), sceneDeSortie());
}

// A story match is left for the story's dashboard, any other for the hub; a match starts again in its own scene.
std::string GestionBoutons::sceneDeSortie() {
    return std::string(engine().state<MatchConfig>().match.exitScene());
}

void GestionBoutons::RecommencerPartie() { chargerScene(engine(), engine().activeScene().name()); }

void GestionBoutons::afficherPanelTutoRapide() {
    if (auto* panel = objet(engine(), jeu::PanelTutoRapide)) panel->setActive(true);
}

void GestionBoutons::cacherPanelTutoRapide() {
    if (auto* panel = objet(engine(), jeu::PanelTutoRapide)) panel->setActive(false);
}

void GestionBoutons::Rejouer() {
    if (!enLigne(*this))
        chargerScene(engine(), engine().activeScene().name());
    else if (OnlineMatch* online = reseau(*this))
        online->demanderRejouer();
}

void GestionBoutons::NePasRejouer() {
    // The refusal goes out before the scene change; offline the pointer is null and only the exit
    // remains.
    if (OnlineMatch* online = reseau(*this)) online->refuserRejouer();
    chargerScene(engine(), sceneDeSortie());
}

} // namespace semailles::match
