// The information pop-up: slides in, slides back, and with isRetour leaves for the map.
#include "match/kinds/match_rules.h"
#include "match/scene/jeu_names.h"
#include "match/seams/match_hooks.h"
#include "match/seams/online_match.h"
#include "match/scene/scene_change.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::match {

using platform::seconds;

namespace {

// How far the pop-up slides in from above the screen.
constexpr platform::Vec3 kGlissement{0, 110, 0};

// Both hooks are optional: without a screen or an online match that step is skipped and the scene
// load still happens. The room is left before the load is requested.
void quitterPourLaCarte(platform::Engine& engine) {
    if (auto screen = engine.state<MatchHooks>().screen) screen->paysageGauche();
    if (auto online = engine.state<OnlineState>().match) online->quitterSalle();
    chargerScene(engine, "Map");
}

} // namespace

void TraitementsPartages::affichageInfoPopUp(std::string texte, bool isRetour) {
    startRoutine(popUp(std::move(texte), isRetour));
}

// The side is compared before the routine starts, so the routine keeps a bool and not a view of
// the caller's text. A side other than "Rouge" gives the turned pop-up.
void TraitementsPartages::affichageInfoPopUpPlantage(std::string texte, std::string_view side) {
    startRoutine(popUpPlantage(std::move(texte), side == "Rouge"));
}

// The angle is written in both cases because the same object serves every notice: a turned one
// would otherwise leave the next upside down. Null makes the calling routine end at once.
platform::GameObject* TraitementsPartages::preparerPopUp(const std::string& texte, bool tourne) {
    platform::GameObject* popup = objet(jeu::PopUpInfo);
    if (!popup) return nullptr;
    ecrire(jeu::TextPopUpInfo, "<b>" + texte + "</b>");
    popup->transform.rotation.z = tourne ? 180 : 0;
    popup->setActive(true);
    return popup;
}

platform::Routine TraitementsPartages::popUp(std::string texte, bool isRetour) {
    const MatchRules::StyleDuPopUp style = regles().styleDuPopUp();
    platform::GameObject* popup = preparerPopUp(texte, style.tourne);
    if (!popup) co_return;
    montrer(jeu::BloqueurScene, true);
    const double glisse = style.glisse, retour = style.retour, fin = style.fin;
    const platform::Vec3 depart = popup->transform.position;
    // Built at y -55 and 100 high, the pop-up rests just above the screen; adding 110 brings its
    // centre to 55, so it spans 5 to 105.
    engine().tweens().move(*popup, depart + kGlissement, glisse);
    co_await seconds(retour);
    engine().tweens().move(*popup, depart, glisse);
    // Both times count from the start of the routine, so only the difference is left to wait: a
    // retour of 4 and a fin of 6 give 4 seconds, then 2.
    co_await seconds(fin - retour);
    popup->setActive(false);
    if (!isRetour) co_return;
    montrer(jeu::BloqueurScene, false);
    co_await seconds(0.5);
    quitterPourLaCarte(engine());
}

// The opponent's connection is lost: the notice, then back to the map.
platform::Routine TraitementsPartages::popUpPlantage(std::string texte, bool rouge) {
    platform::GameObject* popup = preparerPopUp(texte, !rouge);
    if (!popup) co_return;
    const platform::Vec3 depart = popup->transform.position;
    engine().tweens().move(*popup, depart + kGlissement, 2);
    // These 4 seconds cover the 2-second slide in and 2 seconds at rest.
    co_await seconds(4);
    engine().tweens().move(*popup, depart, 2);
    co_await seconds(2);
    popup->setActive(false);
    quitterPourLaCarte(engine());
}

} // namespace semailles::match
