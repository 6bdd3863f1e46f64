/*
 * Decides which bosses can be played on the story dashboard and starts their matches. Progress
 * lives in the engine's settings as stored keys: one opens a boss, one records its purchase and
 * one records that its presentation was seen, and an empty opening or purchase key means no such
 * condition. On start the stored progress is applied to portraits, badges, buttons and notices;
 * the info buttons then open and close a presentation, which unlocks the play button. Launching
 * writes the match configuration before it loads the boss's scene.
 */
#include "frontend/histoire/gestion_tableau_de_bord_histoire.h"

#include "frontend/lang/lang.h"
#include "frontend/scenes/scene_loading.h"
#include "match/config/match_config.h"
#include "match/kinds/boss.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;
using board::Plan;
using platform::GameObject;

// Each assignment replaces the whole entry and leaves its screen pointers null, so the scene's
// objects have to be attached after construction. The values follow the field order: plan, opening
// key, purchase key, presentation key, notice key.
GestionTableauDeBordHistoire::GestionTableauDeBordHistoire() {
    boss[Soldat] = {Plan::General, "", "", keys::isSoldatPresentationFaite, ""};
    boss[Griot] = {Plan::Griot, keys::isDeuxiemeDefiActive, "", keys::isGriotPresentationFaite, ""};
    boss[Marchand] = {Plan::Marchand, keys::isTroisiemeDefiActive, keys::boss3ePaye,
                      keys::isMarchandPresentationFaite, "game.marchand.notifblocage"};
    boss[BigBoss] = {Plan::BigBoss, keys::isQuatriemeDefiActive, keys::boss4ePaye,
                     keys::isBigBossPresentationFaite, "game.bigboss.notifblocage"};
}

bool GestionTableauDeBordHistoire::ouvert(const BossDuTableau& b) const {
    return b.cleOuverture.empty() || engine().settings().hasKey(b.cleOuverture);
}

bool GestionTableauDeBordHistoire::achete(const BossDuTableau& b) const {
    return b.cleAchat.empty() || engine().settings().hasKey(b.cleAchat);
}

// All three conditions are needed: an opened and bought boss stays unplayable until its
// presentation key is stored.
bool GestionTableauDeBordHistoire::jouable(const BossDuTableau& b) const {
    return ouvert(b) && achete(b) && engine().settings().hasKey(b.clePresentation);
}

// Changes whether the button answers and leaves it visible. A null object, or one without a
// Button, is ignored.
void GestionTableauDeBordHistoire::activer(GameObject* bouton, bool actif) const {
    if (bouton)
        if (auto* b = bouton->getComponent<platform::Button>()) b->interactable = actif;
}

void GestionTableauDeBordHistoire::start() {
    gestionActiverPartieAjouer();
}

// Applies the stored progress to the screen, and marks the presentation panels as closed so that
// the next press on an info button opens one.
void GestionTableauDeBordHistoire::gestionActiverPartieAjouer() {
    auto& settings = engine().settings();
    for (BossDuTableau& b : boss) {
        b.isBtnInfoClick = false;
        // The first boss has no opening key and no locked look to remove. Bosses not yet open are
        // skipped too and keep the colours the scene gave them.
        if (b.cleOuverture.empty() || !ouvert(b)) continue;
        if (b.portrait) b.portrait->getComponent<platform::Image>()->color = platform::Color::white();
        // Badge 0 takes the colour of colorInfoNiv1 and badge 1 that of colorInfoNiv2; a missing
        // reference or badge is passed over.
        for (int i = 0; i < 2; ++i)
            if (GameObject* reference = i == 0 ? colorInfoNiv1 : colorInfoNiv2; reference && b.badges[i])
                b.badges[i]->getComponent<platform::Image>()->color =
                    reference->getComponent<platform::Image>()->color;
    }
    BossDuTableau& general = boss[Soldat];
    if (settings.hasKey(general.clePresentation)) {
        activer(general.boutonJeu, true);
    } else {
        // The first visit: the presentation first, which the pointer shows.
        if (btnInfo1) btnInfo1->setActive(true);
        activer(general.boutonJeu, false);
        // Stored as soon as the pointer is shown, so the next time the dashboard starts, the play
        // button is enabled without a new look at the presentation.
        settings.setInt(general.clePresentation, 1);
    }
    for (int i : {Griot, Marchand, BigBoss}) {
        BossDuTableau& b = boss[i];
        if (!ouvert(b)) continue;
        if (achete(b)) {
            // Opened and bought, so only the presentation still decides.
            activer(b.boutonJeu, settings.hasKey(b.clePresentation));
        } else if (infoBlocage) {
            // The later boss's notice replaces the earlier one's.
            infoBlocage->setActive(true);
            if (textInfoBlocage) textInfoBlocage->text = Lang::Get(engine(), b.cleBlocage);
        }
    }
    // The ending greeting appears once. Its key is written only when the panel exists, so a
    // dashboard without the panel does not use the greeting up.
    if (settings.getString(keys::isFinModeHistoire) == "true" && !settings.hasKey(keys::isVieuxJeune) &&
        panelRacinePero) {
        panelRacinePero->setActive(true);
        if (textFin) textFin->text = Lang::Get(engine(), "game.cestmoilehero");
        if (btnRetourAuMenuText) btnRetourAuMenuText->text = Lang::Get(engine(), "game.taptocontinue");
        settings.setString(keys::isVieuxJeune, "true");
    }
}

// Works as a toggle: the first press opens the presentation and the second closes it. The index is
// one of the enum's values. A boss not yet open or not yet bought ignores the press.
void GestionTableauDeBordHistoire::gestionInfo(int index) {
    auto& settings = engine().settings();
    BossDuTableau& b = boss[index];
    if (!ouvert(b) || !achete(b)) return;
    if (!b.isBtnInfoClick) {
        b.isBtnInfoClick = true;
        if (b.panelInfo) b.panelInfo->setActive(true);
        // Stored on opening, so that jouable() holds for this boss from now on, even if the player
        // leaves with the panel open.
        settings.setInt(b.clePresentation, 1);
        activer(b.boutonJeu, false);
        // While the panel is open the other bosses answer neither play nor info. This boss's own
        // info button stays enabled, as it is what closes the panel.
        for (int i = 0; i < static_cast<int>(boss.size()); ++i)
            if (i != index) {
                activer(boss[i].boutonJeu, false);
                activer(boss[i].boutonInfo, false);
            }
        if (index == Soldat && btnInfo1) btnInfo1->setActive(false);
        // The pointer at the General's play button has done its work, and would lie over the panel.
        if (btnInfo2) btnInfo2->setActive(false);
        return;
    }
    b.isBtnInfoClick = false;
    if (b.panelInfo) b.panelInfo->setActive(false);
    // Needs no jouable() test: the guard at the top checked opening and purchase, and the first
    // press stored the presentation.
    activer(b.boutonJeu, true);
    for (int i = 0; i < static_cast<int>(boss.size()); ++i) {
        // Info buttons come back for locked bosses too, where the guard at the top makes a press
        // do nothing. Play buttons return only where jouable() allows.
        activer(boss[i].boutonInfo, true);
        if (i != index) activer(boss[i].boutonJeu, jouable(boss[i]));
    }
    // After the first boss's presentation, the pointer to the play button is shown a single time;
    // the stored key prevents a repeat.
    if (index == Soldat && !settings.hasKey(keys::btnInfo2)) {
        if (btnInfo2) btnInfo2->setActive(true);
        settings.setInt(keys::btnInfo2, 1);
    }
}

void GestionTableauDeBordHistoire::launchPartie(int index) {
    // A plan without a boss leaves the configuration and the scene as they are.
    const match::Boss* choisi = match::bossDuPlan(boss[index].plan);
    if (!choisi) return;
    auto& config = engine().state<match::MatchConfig>();
    // Written before the scene is loaded, so the match finds its settings there. The story scene
    // after the match also reads planChoisi to pick its text.
    config.match = match::MatchSpec::bossOf(choisi->plan);
    config.modeChoisi = choisi->mode;
    config.planChoisi = choisi->plan;
    loadScene(engine(), std::string(choisi->scene));
}

void GestionTableauDeBordHistoire::fermerFin() {
    // Hiding the panel is enough, since the key that keeps it from returning was stored when it
    // was shown.
    if (panelRacinePero) panelRacinePero->setActive(false);
}

} // namespace semailles::frontend
