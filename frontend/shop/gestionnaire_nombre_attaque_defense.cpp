/*
 * Keeps the hub's attack points growing and their label and countdown in step. start resets the
 * shared limits, corrects a stored negative count and renews the daily videos; update then asks
 * AttackPoints to regenerate and redraws only what it returns. The settings hold the count, so
 * nothing is kept here but the time of the last look.
 */
#include "frontend/shop/gestionnaire_nombre_attaque_defense.h"

#include "frontend/shop/keyed_texts.h"
#include "frontend/shop/nombre_attaque_defense_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"
#include "progress/economy/attack_points.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;
using progress::AttackPoints;

void GestionnaireNombreAttaqueDefense::start() {
    auto& settings = engine().settings();
    if (textTempsRestant) textTempsRestant->text = AttackPoints::kFullPeriodText;
    auto& shared = state<NombreAttaqueDefenseState>();
    shared.isGet30MinPossible = true;
    shared.nbTotalKpa = AttackPoints::nbTotalKpa;
    shared.videoParJour = AttackPoints::videoParJour;
    AttackPoints points(settings);
    // Without a stored count the label keeps its built text until regenerate returns a number.
    if (settings.hasKey(keys::kpa)) {
        points.clampToZero();
        showKey(textKpaTitre, "game.map.kpa");
        afficherPoints(settings.getInt(keys::kpa));
    }
    points.renewDailyVideos(engine().clock().today());
}

void GestionnaireNombreAttaqueDefense::update() {
    // updateDue adds one second to this moment, which sets when the next look is due.
    lastLook_ = engine().realNow();
    const auto shown = AttackPoints(engine().settings()).regenerate(engine().clock().localNow());
    if (shown.points) afficherPoints(*shown.points);
    if (!textTempsRestant) return;
    if (shown.remaining) textTempsRestant->text = *shown.remaining;
    // Full points wait for nothing: the time keeps its text, out of sight.
    const int k = engine().settings().getInt(keys::kpa);
    // With a maximum of 5, the countdown is visible from 0 to 4 and hidden at 5.
    textTempsRestant->gameObject().setActive(k >= 0 && k < AttackPoints::nbTotalKpa);
}

platform::Micros GestionnaireNombreAttaqueDefense::updateDue() const {
    return lastLook_ + platform::toMicros(1);
}

void GestionnaireNombreAttaqueDefense::afficherPoints(int points) {
    if (textKpa) textKpa->text = "<b>" + std::to_string(points) + "</b>";
}

void GestionnaireNombreAttaqueDefense::afficherPanelNbHeureAttente() {
    stopRoutine(hiding_);
    panelNbHeureAttente.show(0.3);
}

void GestionnaireNombreAttaqueDefense::cacherPanelNbHeureAttente() {
    stopRoutine(hiding_);
    hiding_ = startRoutine(panelNbHeureAttente.hide(0.3, 0.4));
}

} // namespace semailles::frontend
