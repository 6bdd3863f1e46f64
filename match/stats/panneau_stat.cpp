/*
 * Builds the end-of-match statistics box inside the replay panel and registers that builder for
 * the scenes that get one. A StatFinPartie goes on an object of its own. The labels, the help
 * button and its pop-up are then made under the replay panel, and pointers to them are stored in
 * the component. From there the component writes the texts, and the button's click goes back to
 * it.
 */
#include "match/kinds/boss.h"
#include "match/kinds/challenges.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_objects.h"
#include "match/stats/stat_fin_partie.h"
#include "match/stats/stat_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

using platform::GameObject;

namespace {

// Widths of 540 at x -290 and 270 put the two columns 560 apart, which leaves a gap of 20.
platform::Text* texteStat(GameObject& parent, const char* nom, platform::Vec2 at, float fontSize = 22) {
    GameObject& o = label(parent, nom, at, {540, 40}, fontSize);
    auto* text = o.getComponent<platform::Text>();
    text->color = {0.29f, 0.17f, 0.08f, 1};
    return text;
}

} // namespace

// Above the replay box, on the same dim cover: the panel shows when the replay choice does.
void construirePanneauStat(platform::Scene& scene) {
    GameObject& stats = scene.createObject("StatFinPartie");
    auto& component = stats.addComponent<StatFinPartie>();
    GameObject* rejouer = scene.find(jeu::PanelRejouer, true);
    // Without a replay panel the component stays with null slots, which it skips when it writes.
    if (!rejouer) return;
    GameObject& panneau = image(*rejouer, stat::PanelStatFinPartie, {0, -262}, {1180, 180}, "ui/panel");
    component.textNiveauIa = texteStat(panneau, stat::TextNiveauIaStat, {-290, -50});
    component.textVictoires = texteStat(panneau, stat::TextVictoiresStat, {-290, 0});
    component.textEfficacite = texteStat(panneau, stat::TextEfficaciteStat, {-290, 50});
    component.textScore = texteStat(panneau, stat::TextScoreStat, {270, -50});
    component.textMeilleurJoueur = texteStat(panneau, stat::TextMeilleurJoueurStat, {270, 0});
    StatFinPartie* c = &component;
    GameObject& bouton_ = bouton(panneau, stat::BoutonMoreInfoStat, {520, 50}, {60, 60}, "ui/button",
                                 stat::TextBoutonMoreInfoStat, [c] { c->gestionClickBtnMoreInfo(); });
    bouton_.findDescendant(stat::TextBoutonMoreInfoStat)->getComponent<platform::Text>()->text = "<b>?</b>";
    // Child of the replay panel, not of the statistics box, so its position is relative to the
    // former.
    GameObject& popUp = image(*rejouer, stat::PopUpMoreInfoStat, {250, -95}, {640, 150}, "ui/panel");
    GameObject& info = label(popUp, stat::TextMoreInfoStat, {0, 0}, {600, 130}, 20);
    info.getComponent<platform::Text>()->color = {0.29f, 0.17f, 0.08f, 1};
    component.textMoreInfo = info.getComponent<platform::Text>();
    component.popUpMoreInfo = &popUp;
    // Starts hidden to match the component's popUpOuverte_, false at first.
    popUp.setActive(false);
}

std::vector<std::string> scenesAvecStatistiques() {
    std::vector<std::string> scenes{kSceneJeu};
    for (const Boss* boss : {&bossGeneral(), &bossGriot(), &bossMarchand(), &bossBigBoss()})
        scenes.emplace_back(boss->scene);
    for (const Challenge& defi : kChallenges)
        scenes.emplace_back(defi.scene);
    return scenes;
}

// One part is added per scene name, all with the same builder.
void ajouterStatistiquesAuJeu(platform::Engine& engine) {
    for (const std::string& nom : scenesAvecStatistiques())
        engine.registry().addPart(nom, kStatisticsPanelPart, construirePanneauStat);
}

} // namespace semailles::match
