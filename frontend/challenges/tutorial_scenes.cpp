/*
 * Builds two tutorial screens as engine scenes. Each registration gives the engine a builder that
 * assembles pictures, labels and buttons under "_GM" and stores pointers to the ones the tour
 * needs in a component. The component is added before the controls, so that button callbacks can
 * hold its address. From then on this code plays no part: a touch on a control that moves the tour
 * on calls the component's gestionBoutonTexteTuto. Both scenes get the sage, his bubble and the
 * next button from the same helper.
 */
#include "frontend/challenges/tutorial_scenes.h"

#include "frontend/challenges/gestion_text_tuto_menu.h"
#include "frontend/challenges/gestion_texte_scene_tuto_debut.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

#include <array>
#include <functional>

namespace semailles::frontend {

using namespace platform;

namespace {

// The result is used unchecked by construireSage, so pass only an object that carries a Text.
Text* texteDe(GameObject& o) {
    return o.getComponent<Text>();
}

// The sage, his bubble with the tutorial's text, and the next button beside it.
struct Sage {
    // Plain pointers to objects placed under the scene's root; copying a Sage copies no object.
    GameObject* bulle;
    Text* texte;
    GameObject* suite;
    Text* texteSuite;
};

// The bubble's position is relative to root, while its text is a child of the bubble and so sits
// at its centre. The text box is 50 narrower and 24 shorter than the bubble, which leaves a margin
// inside the picture's edge.
Sage construireSage(GameObject& root, Vec3 sage, Vec3 bulle, Vec2 tailleBulle,
                    std::function<void()> suivant) {
    picture(root, "SageTuto", "ui/sage", sage, {200, 300});
    auto& b = picture(root, "bubble2", "tutoriel/bulle", bulle, tailleBulle);
    auto& texte = label(b, "textComp", "", {0, 0, 0}, 26, {tailleBulle.x - 50, tailleBulle.y - 24});
    texteDe(texte)->color = kInk;
    // Placed from the bubble's lower right corner, y growing downwards. In the opening scene the
    // bubble at (170, -20) measures 700 by 300, so the button lands at (170 + 350 - 120, -20 + 150
    // + 40) = (400, 170), just under the bubble.
    auto& suite =
        button(root, "btnSuite", "", {bulle.x + tailleBulle.x / 2 - 120, bulle.y + tailleBulle.y / 2 + 40, 0},
               {230, 58}, std::move(suivant));
    // The caption is found by the button's name followed by "Text"; renaming the button means
    // changing this lookup too, as the child is dereferenced without a check.
    return {&b, texteDe(texte), &suite, texteDe(*suite.child("btnSuiteText"))};
}

GameObject& fumee(GameObject& root) {
    return picture(root, "animationFumee", "tutoriel/fumee", {570, -190, 0}, {120, 120});
}

void registerTutorielDebut(Engine& engine) {
    engine.registry().add(kSceneTutorielDebut, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& tuto = root.addComponent<GestionTexteSceneTutoDebut>();
        // The callback copies this pointer, so it stays usable after the builder returns, for as
        // long as the component lives.
        GestionTexteSceneTutoDebut* t = &tuto;
        keyedLabel(root, "TitreTutoriel", "game.map.tuto", {0, -300, 0}, 40, {700, 60});
        const Sage sage = construireSage(root, {-420, 60, 0}, {170, -20, 0}, {700, 300},
                                         [t] { t->gestionBoutonTexteTuto(); });
        tuto.textComp = sage.texte;
        tuto.btnSuite = sage.suite;
        tuto.textTapToContinue = sage.texteSuite;
        tuto.animationFumee = &fumee(root);
        // The tutorial can be left the way it came.
        root.addComponent<ReturnOnBack>(kSceneMainMenu);
        addMainTheme(scene);
    });
}

void registerTutorielPart1(Engine& engine) {
    engine.registry().add(kSceneTutorielPart1, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& tuto = root.addComponent<GestionTextTutoPart1>();
        GestionTextTutoPart1* t = &tuto;
        // One handler serves the next button and the controls that advance the tour. It passes no
        // argument, so the component is not told which of them was touched.
        auto suivant = [t] { t->gestionBoutonTexteTuto(); };
        // The mode menu as the tour shows it: every control disabled until the tour asks for it; those it
        // asks for move the tour on when touched.
        // Each row: its title inside the strip's left rolled end, then up to four buttons in columns, the
        // last inside the right one; the top row low enough for the arrow above its buttons.
        auto rangee = [&](GameObject& parent, const char* name, const char* key, float y) -> GameObject& {
            // Rows are placed 108 apart (-270, -162, -54, 54) and are 104 high, which leaves 4
            // between two strips.
            auto& strip = picture(parent, name, "ui/panel", {-20, y, 0}, {1120, 104});
            keyedLabel(strip, std::string(name) + "Titre", key, {-400, 0, 0}, 22, {228, 90}, kInk);
            return strip;
        };
        // Columns are 190 apart for buttons 180 wide, leaving 10 between neighbours. The first
        // starts at -185 - 90 = -275, clear of the title, which ends at -400 + 114 = -286.
        constexpr std::array<float, 4> colonne{-185, 5, 195, 385};
        auto bouton = [&](GameObject& row, const char* name, const std::string& caption, float x, bool avance,
                          bool cle = true) -> GameObject* {
            // A control that does not advance the tour gets an empty action, so touching it does
            // nothing even if it is enabled. With cle false the caption is shown as written
            // instead of being looked up as a key.
            std::function<void()> action = avance ? std::function<void()>(suivant) : [] {};
            auto& b = cle ? keyedButton(row, name, caption, {x, 0, 0}, {180, 58}, std::move(action))
                          : button(row, name, caption, {x, 0, 0}, {180, 58}, std::move(action));
            b.getComponent<Button>()->interactable = false;
            return &b;
        };
        auto& type = rangee(root, "RangeeType", "game.onofline.titre", -270);
        tuto.btnOffline = bouton(type, "btnOffline", "game.mode.offline", colonne[0], true);
        tuto.btnOnline = bouton(type, "btnOnline", "game.mode.online", colonne[1], false);
        tuto.btnAleatoire = bouton(type, "btnAleatoire", "game.mode.online.random", colonne[2], false);
        tuto.btnWithFriend = bouton(type, "btnWithFriend", "game.mode.offline.friend", colonne[3], false);

        auto& autres = root.createChild("panelStrategieEtAutres");
        // The three lower rows share this parent, so one setActive call shows or hides them
        // together.
        tuto.panelStrategieEtAutres = &autres;
        auto& joueurs = rangee(autres, "RangeeJoueurs", "game.type.offline.titre", -162);
        tuto.btnSeul = bouton(joueurs, "btnSeul", "game.mode.offline.oneplayer", colonne[0], true);
        tuto.btnAdeux = bouton(joueurs, "btnAdeux", "game.mode.offline.twoplayers", colonne[1], false);
        auto& plans = rangee(autres, "RangeePlans", "game.plan.titre", -54);
        tuto.btnStratDeBase = bouton(plans, "btnStratDeBase", "game.plan.plandebase", colonne[0], true);
        // The captions "118" and "28" are literal text, hence the last argument false.
        tuto.btnStratN1 = bouton(plans, "btnStratN1", "118", colonne[1], false, false);
        tuto.btnStratN2 = bouton(plans, "btnStratN2", "28", colonne[2], false, false);
        tuto.btnStratPerso = bouton(plans, "btnStratPerso", "game.plan.planpersonalise", colonne[3], false);
        auto& variantes = rangee(autres, "RangeeVariantes", "game.mode.titre", 54);
        tuto.btnModeAvion = bouton(variantes, "btnModeAvion", "game.mode.avion", colonne[0], false);
        tuto.btnModeNdiriNdaMo = bouton(variantes, "btnModeNdiriNdaMo", "game.mode.ndiri", colonne[1], true);
        autres.setActive(false);

        const Sage sage = construireSage(root, {-520, 230, 0}, {80, 215, 0}, {820, 130}, suivant);
        tuto.bubble2 = sage.bulle;
        tuto.textComp = sage.texte;
        tuto.btnSuite = sage.suite;
        tuto.textTapToContinue = sage.texteSuite;
        // Replaces the place construireSage worked out, (80 + 410 - 120, 215 + 65 + 40) = (370,
        // 320), moving the button 130 to the right, beside this wide and low bubble.
        tuto.btnSuite->transform.position = {500, 318, 0};
        tuto.animationFumee = &fumee(root);
        // Over everything, pointing down at the control to touch.
        auto& fleche = scene.createObject("fleche");
        // The arrow is a scene object of its own, not a child of "_GM", so its sort order is set
        // apart from the screen's. It starts hidden and without a chosen position.
        fleche.sortOrder = 5;
        picture(fleche, "flecheImage", "tutoriel/fleche", {0, 0, 0}, {44, 56});
        fleche.setActive(false);
        tuto.fleche = &fleche;
        // The tutorial can be left the way it came.
        root.addComponent<ReturnOnBack>(kSceneMainMenu);
        addMainTheme(scene);
    });
}

} // namespace

// The two builders share no state; another tutorial scene needs its own register function and a
// call here.
void registerTutorialScenes(Engine& engine) {
    registerTutorielDebut(engine);
    registerTutorielPart1(engine);
}

} // namespace semailles::frontend
