#include "frontend/menus/autres_niveau.h"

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

namespace semailles::frontend {

using namespace platform;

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
    gestionBtnBackPanel();
}

void AutresNiveau::update() {
    if (engine().input().backPressed()) loadScene(engine(), kSceneMap);
}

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
    deuxJoueurs_ = i != 0;
    tintRow(offlineButtons, i == 0 ? 0 : 1);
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
    tintRow(planButtons, plan >= 0 && plan <= 2 ? plan : -1);
}

void AutresNiveau::ChoisirMode(int mode) {
    auto& config = state<match::MatchConfig>();
    config.modeChoisi = modeDuBouton(mode);
    config.match = specChoisie();
    if (!enLigneChoisi_)
        loadScene(engine(), kSceneJeu);
    else if (enLigne)
        enLigne->verifierCompte();
}

match::MatchSpec AutresNiveau::specChoisie() const {
    if (enLigneChoisi_) return match::MatchSpec::onlineRandom();
    return deuxJoueurs_ ? match::MatchSpec::twoPlayers() : match::MatchSpec::classic();
}

} // namespace semailles::frontend
