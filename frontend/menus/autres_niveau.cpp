/*
 * Drives the mode menu as a chain of panels, each choice opening the next. The online flag and the
 * offline choice stay in this component, while the layout and the variant go into the shared
 * MatchConfig. Choosing the variant turns them into a match, then loads the match scene or hands
 * over to the online half. Going back to the first row hides the panels and clears the tints.
 */
#include "frontend/menus/autres_niveau.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/menus/matchmaking.h"
#include "frontend/menus/recherche_en_ligne.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "frontend/widgets/tints.h"
#include "match/config/map_match.h"
#include "match/config/match_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/master_record.h"

namespace semailles::frontend {

using namespace platform;

// An index of -1 matches no button, so the whole row takes the unchosen tint; the captions change
// with the background.
void tintRow(const std::vector<GameObject*>& row, int chosen) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        const bool on = static_cast<int>(i) == chosen;
        if (auto* image = row[i]->getComponent<Image>()) image->color = on ? kChosenTint : kOtherTint;
        std::vector<Text*> captions;
        row[i]->collectInChildren(captions, true);
        for (Text* caption : captions)
            caption->color = on ? kInk : kCream;
    }
}

void AutresNiveau::start() {
    entreeMaitre();
    gestionBtnBackPanel();
}

void AutresNiveau::entreeMaitre() {
    // Master's button is the third, so a shorter row has nothing to lock.
    if (offlineButtons.size() < 3 || progress::MasterRecord(engine().settings()).unlocked()) return;
    GameObject& entree = *offlineButtons[2];
    markUnavailable(entree);
    // The caption makes room for the padlock and says how Master opens.
    if (GameObject* caption = entree.child(entree.name() + "Text")) {
        caption->transform.position.x = -18;
        caption->transform.size = {176, 64};
        caption->getComponent<Text>()->fontSize = 15;
        auto* keyed = caption->getComponent<KeyedText>();
        keyed->key = "game.mode.offline.maitre.verrouille";
        keyed->apply();
    }
}

void AutresNiveau::update() {
    if (engine().input().backPressed()) loadScene(engine(), kSceneMap);
}

// Also run by start(), so the menu opens in the same state that the back button restores. The
// choices themselves are not reset here; later presses overwrite them.
void AutresNiveau::gestionBtnBackPanel() {
    for (GameObject* panel : {panelOffline, panelOnline, panelPlan, panelMode, btnBackPanel})
        if (panel) panel->setActive(false);
    if (btnBackMenu) btnBackMenu->setActive(true);
    tintRow(typeButtons, -1);
    tintRow(offlineButtons, -1);
    tintRow(planButtons, -1);
}

void AutresNiveau::activerPanelOffOnLine(int i) {
    enLigneChoisi_ = i != 0;
    if (i == 0) {
        if (panelOffline) panelOffline->setActive(true);
        if (panelOnline) panelOnline->setActive(false);
    } else {
        if (panelOnline) panelOnline->setActive(true);
        if (panelOffline) panelOffline->setActive(false);
    }
    if (btnBackMenu) btnBackMenu->setActive(false);
    if (btnBackPanel) btnBackPanel->setActive(true);
    tintRow(typeButtons, i == 0 ? 0 : 1);
}

void AutresNiveau::gestionBouttonOffline(int i) {
    // The lock is checked again on the press, so a locked Master changes neither the choice nor
    // the panels.
    if (i == 2 && !progress::MasterRecord(engine().settings()).unlocked()) return;
    offline_ = i == 0 ? Offline::OnePlayer : i == 1 ? Offline::TwoPlayers : Offline::Master;
    tintRow(offlineButtons, i);
    if (panelPlan) panelPlan->setActive(true);
}

void AutresNiveau::gestionRandomOrNot(bool random) {
    if (!random) {
        // The friend screens find the room; the account check leads there.
        state<match::MatchConfig>().match = match::MatchSpec::onlineFriend();
        if (enLigne) enLigne->verifierCompte();
        return;
    }
    if (panelPlan) panelPlan->setActive(true);
}

void AutresNiveau::ActiverPanelMode(int plan) {
    auto& config = state<match::MatchConfig>();
    if (panelMode) panelMode->setActive(true);
    config.planChoisi = planDuBouton(plan);
    // A number outside the row tints nothing, though planDuBouton() still receives it as given.
    tintRow(planButtons, plan >= 0 && plan <= 2 ? plan : -1);
}

void AutresNiveau::ChoisirMode(int mode) {
    auto& config = state<match::MatchConfig>();
    config.modeChoisi = modeDuBouton(mode);
    // The configuration is complete before either path leaves this menu: offline loads the match
    // scene at once, online goes through the account check first.
    config.match = specChoisie();
    if (!enLigneChoisi_)
        loadScene(engine(), kSceneJeu);
    else if (enLigne)
        enLigne->verifierCompte();
}

match::MatchSpec AutresNiveau::specChoisie() const {
    // Online is tested first because offline_ may still hold a choice made before the player
    // switched to online. Friend matches don't pass through here, so online means a random
    // opponent.
    if (enLigneChoisi_) return match::MatchSpec::onlineRandom();
    switch (offline_) {
    case Offline::OnePlayer: return match::MatchSpec::classic();
    case Offline::TwoPlayers: return match::MatchSpec::twoPlayers();
    case Offline::Master: return match::MatchSpec::master();
    }
    return match::MatchSpec::classic();
}

} // namespace semailles::frontend
