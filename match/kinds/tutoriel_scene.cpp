/*
 * Registers the tutorial match scene and builds the guide's interface on top of the ordinary match
 * scene. The builder sets the match in the config, builds the game, then creates the guide with
 * its boxes, buttons, bubbles and arrows. Each object is stored in a field of
 * GestionnaireTutoriel, which works with them from then on. Many start inactive and wait there to
 * be shown.
 */
#include "match/kinds/tutoriel_scene.h"

#include "match/config/match_config.h"
#include "match/kinds/gestionnaire_tutoriel.h"
#include "match/scene/jeu_names.h"
#include "match/scene/jeu_scene.h"
#include "match/scene/scene_objects.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::match {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr platform::Color kEncre{0.29f, 0.17f, 0.08f, 1};

// Makes a label and recolours it, returning the text component so the guide can change its words
// later.
platform::Text* texteEncre(GameObject& parent, const char* nom, Vec2 at, Vec2 size, float fontSize) {
    auto* text = label(parent, nom, at, size, fontSize).getComponent<platform::Text>();
    text->color = kEncre;
    return text;
}

// Where a designated hole's arrow points from: just above the hole, pointing down at it.
constexpr std::array<Vec2, 4> kFleches{{{965, 382}, {965, 502}, {445, 202}, {705, 382}}};

// Fills the guide's fields one by one. Positions and sizes are fixed here, so a moved hole or box
// means moving the arrows and bubbles that refer to it.
void construireGuide(platform::Scene& scene) {
    GameObject& ui = scene.createObject(jeu::InterfaceTutoriel);
    ui.sortOrder = 4;
    auto& guide = ui.addComponent<GestionnaireTutoriel>();
    // The button callbacks copy this pointer because they run long after this function has
    // returned. It stays good as long as the guide component, which sits on the same interface
    // object as the buttons.
    GestionnaireTutoriel* g = &guide;

    guide.panelCoteHumain = &image(ui, jeu::PanelCoteHumain, {640, 510}, {1110, 250}, "");
    // An alpha of 0.3 tints the player's side while the holes and seeds stay visible through it.
    guide.panelCoteHumain->getComponent<platform::Image>()->color = {0.19f, 0.51f, 0.76f, 0.3f};
    guide.panelCoteHumain->setActive(false);
    guide.sensDeplacement = &image(ui, jeu::SensDeplacement, {640, 510}, {1060, 200}, "tutoriel/sens");
    guide.sensDeplacement->setActive(false);
    // The index ties a position in kFleches to the arrow's name and to its place in flechesSens,
    // so the three must keep the same order.
    for (std::size_t i = 0; i < kFleches.size(); ++i) {
        guide.flechesSens[i] =
            &image(ui, jeu::FlecheSens(static_cast<int>(i)), kFleches[i], {56, 72}, "tutoriel/fleche");
        guide.flechesSens[i]->setActive(false);
    }
    // Beside the arrow of the hole it names.
    guide.textTrouAJouer =
        label(ui, jeu::TextTrouAJouer, {640, 330}, {260, 30}, 20).getComponent<platform::Text>();

    // This box and btnSuite are left active, while the large box and btnSuite2 are switched off,
    // so the builder leaves one box and one button on screen.
    guide.petit = &image(ui, jeu::Petit, {560, 360}, {780, 74}, "ui/panel");
    guide.textComp = texteEncre(*guide.petit, jeu::TextComp, {0, 0}, {740, 64}, 22);
    // Above the opponent's back row, between the two name plates: the guide talks about those rows.
    guide.grand = &image(ui, jeu::Grand, {640, 50}, {700, 96}, "ui/panel");
    guide.textGrand = texteEncre(*guide.grand, jeu::TextGrand, {0, 0}, {620, 84}, 20);
    guide.grand->setActive(false);

    // Both next buttons call gestionBouton, as Tutoriel::passerLaMain does at the end of a turn,
    // so taps and moves drive the same sequence of steps.
    guide.btnSuite = &bouton(ui, jeu::BtnSuite, {1070, 360}, {230, 58}, "ui/button", jeu::TextTapToContinue,
                             [g] { g->gestionBouton(); });
    guide.btnSuite2 = &bouton(ui, jeu::BtnSuite2, {640, 690}, {260, 54}, "ui/button", jeu::TextTapToContinue2,
                              [g] { g->gestionBouton(); });
    guide.btnSuite2->setActive(false);
    // The lookup is used without a null check, so the name must stay the one given to bouton
    // above.
    guide.textTapToContinue =
        guide.btnSuite->findDescendant(jeu::TextTapToContinue)->getComponent<platform::Text>();
    guide.textTapToContinue2 =
        guide.btnSuite2->findDescendant(jeu::TextTapToContinue2)->getComponent<platform::Text>();
    guide.textTapToContinue->color = kEncre;
    guide.textTapToContinue2->color = kEncre;

    guide.bulleExplicative1 = &image(ui, jeu::BulleExplicative1, {640, 360}, {460, 120}, "tutoriel/bulle");
    guide.textBulleExplicative1 =
        texteEncre(*guide.bulleExplicative1, jeu::TextBulleExplicative1, {0, -4}, {420, 100}, 20);
    // In the anchors below, entries 0 and 1 stay at zero and the seven named places start at index
    // 2: the picked hole is entry 2, the sowing entry 3, and the place under the board's middle
    // entry 8. An anchor inserted in between would shift those after it.
    guide.bulleExplicative1->setActive(false);
    // The anchors: the picked hole (beside it, clear of the next button), the sowing, the back row's relay,
    // the skip, the facing holes, the capturing hole, and under the board's middle while the opponent's rows
    // are looked at.
    guide.positionBulle1 = {{{},
                             {},
                             {690, 372, 0},
                             {640, 372, 0},
                             {560, 648, 0},
                             {300, 372, 0},
                             {445, 210, 0},
                             {900, 648, 0},
                             {640, 648, 0}}};
    guide.bulleExplicative2 = &image(ui, jeu::BulleExplicative2, {640, 300}, {520, 120}, "tutoriel/bulle");
    guide.textBulleExplicative2 =
        texteEncre(*guide.bulleExplicative2, jeu::TextBulleExplicative2, {0, -4}, {480, 100}, 20);
    guide.bulleExplicative2->setActive(false);
    guide.position8Bulle2 = {640, 620, 0};

    // The label sits in a holder object, and it is the holder that is switched off. The label
    // itself stays active, so showing the holder is enough to bring the line back.
    guide.ligneAttaqueGo = &ui.createChild(jeu::LigneAttaqueGo);
    auto& ligne = label(*guide.ligneAttaqueGo, jeu::LigneAttaque, {640, 394}, {900, 26}, 20);
    guide.ligneAttaque = ligne.getComponent<platform::Text>();
    guide.ligneAttaque->color = {1, 0.85f, 0.3f, 1};
    guide.ligneAttaqueGo->setActive(false);

    guide.sageG = &image(ui, jeu::SageG, {120, 470}, {200, 300}, "ui/sage");
    guide.sageG->setActive(false);
    guide.knot = &image(ui, jeu::Knot, {120, 290}, {120, 80}, "quests/ribbon");
    guide.knot->setActive(false);
    // Left active, unlike the two images before it.
    guide.animationFumee = &image(ui, jeu::AnimationFumee, {1200, 120}, {120, 120}, "tutoriel/fumee");
}

} // namespace

// The builder runs when the scene is made, not here. It keeps a reference to the engine, which
// must therefore outlive the registration.
void registerTutorielPart2Scene(platform::Engine& engine) {
    engine.registry().add(kSceneTutorielPart2, [&engine](platform::Scene& scene) {
        // The scene is the tutorial's match, however it was reached.
        engine.state<MatchConfig>().match = MatchSpec::tutorial();
        // Runs once the tutorial match is in the config, so anything that reads the match while
        // building sees the tutorial.
        construireJeu(scene);
        construireGuide(scene);
    });
}

} // namespace semailles::match
