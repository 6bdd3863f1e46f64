/*
 * Builds two linked screens, the encyclopedia menu and the tips reader. In both, a component on
 * the root holds the behaviour, the builder hands it the widgets it changes, and the buttons call
 * it through a copied pointer. The menu leads to the tips and to the map, and the tips lead back
 * to the menu. A stored setting remembers that the menu's arrow has been shown.
 */
#include "frontend/tips/encyclopedia_scenes.h"

#include "frontend/lang/keyed_text.h"
#include "frontend/menus/addresses.h"
#include "frontend/menus/device.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/tips/traduction_astuces.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

// The encyclopedia: on the first visit an arrow points at the tips.
class TraductionMenuEncyclopedie : public Component {
  public:
    GameObject* fleche = nullptr;
    GameObject* resumeTuto = nullptr;

    void start() override {
        auto& settings = engine().settings();
        // The presence of the key marks an earlier visit; its value is not read here.
        const bool first = !settings.hasKey(keys::presentationFlecheEncy);
        if (fleche) fleche->setActive(first);
        // The key is written only when there is an arrow to show, so a menu without one does not
        // use up the first visit.
        if (first && fleche) {
            // A nod towards the tips, kept small so that the arrow stays by its button.
            engine().tweens().punchPosition(*fleche, {0, 12, 0}, 5, 3, 1);
            settings.setString(keys::presentationFlecheEncy, "t");
        }
        // The summary starts closed on every visit, whether or not it is the first.
        cacherResumeTuto();
    }
    void afficherResumeTuto() {
        if (resumeTuto) resumeTuto->setActive(true);
    }
    void cacherResumeTuto() {
        if (resumeTuto) resumeTuto->setActive(false);
    }
    void redictionVideoTutoYoutube() { openWebPage(engine(), tutorialVideoAddress()); }
};

} // namespace

void registerEncyclopediaScenes(Engine& engine) {
    engine.registry().add(kSceneMenuEncyclopedie, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& menu = root.addComponent<TraductionMenuEncyclopedie>();
        // The listeners run long after this function has returned, so they copy these pointers.
        // Capturing the local variables by reference would leave them dangling.
        TraductionMenuEncyclopedie* m = &menu;
        Engine* engine = &root.engine();
        picture(root, "ImagePlateau", "ui/promotion", {-260, -20, 0}, {620, 310});
        keyedButton(root, "BtnAstuces", "game.encyclopedie.astuce", {410, -200, 0}, {400, 70},
                    [engine] { loadScene(*engine, kSceneAstuces); });
        keyedButton(root, "BtnResumeTuto", "game.encyclopedie.resumetuto", {410, -100, 0}, {400, 70},
                    [m] { m->afficherResumeTuto(); });
        keyedButton(root, "BtnVideoTuto", "game.encyclopedie.tuto", {410, 0, 0}, {400, 70},
                    [m] { m->redictionVideoTutoYoutube(); });
        keyedButton(root, "BtnRetour", "game.back", {450, 290, 0}, {240, 64},
                    [engine] { loadScene(*engine, kSceneMap); });
        // Placed 85 above the tips button and turned a quarter, since the same sprite serves as
        // the "next" arrow on the tips screen and would otherwise point sideways.
        auto& arrow = picture(root, "Fleche", "ui/fleche", {410, -285, 0}, {76, 76});
        arrow.transform.rotation.z = 90;
        arrow.getComponent<Image>()->raycastTarget = false;
        // Set while the scene is being built, since start() reads the pointer to decide whether to
        // show the arrow.
        menu.fleche = &arrow;

        auto& summary = modalPanel(root, "PanelResumeTuto", {1000, 600});
        struct Rule {
            const char* name;
            const char* title;
            const char* text;
            float y;
        };
        // The titles are 150 apart and the text sits 62 below its title. For the first rule, the
        // title is at -220 and the text at -158, which is 84 tall and ends at -116, clear of the
        // next title's top at -90.
        for (const Rule& rule : {Rule{"Deplacement", "game.deplacement", "game.deplacementtext", -220},
                                 Rule{"Capture", "game.capture", "game.capturetext", -70},
                                 Rule{"ModeCapture", "game.modecapture", "game.modecapturetext", 80}}) {
            // The rule's name completes the object names, giving "TitreCapture" and "TextCapture"
            // for the second one, so it must stay unique within the list.
            keyedLabel(summary, std::string("Titre") + rule.name, rule.title, {0, rule.y, 0}, 28, {900, 40},
                       kInk);
            keyedLabel(summary, std::string("Text") + rule.name, rule.text, {0, rule.y + 62, 0}, 20,
                       {900, 84}, kInk);
        }
        keyedButton(summary, "BtnFermerResume", "game.back", {0, 245, 0}, {240, 64},
                    [m] { m->cacherResumeTuto(); });
        menu.resumeTuto = &summary;
        // Same destination as BtnRetour, so both ways out agree.
        root.addComponent<ReturnOnBack>(kSceneMap);
    });

    engine.registry().add(kSceneAstuces, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        auto& tips = root.addComponent<TraductionAstuces>();
        TraductionAstuces* t = &tips;
        Engine* engine = &root.engine();
        auto& panel = picture(root, "PanelAstuces", "ui/panel", {0, -20, 0}, {960, 480});
        keyedLabel(panel, "TextTitreAstuces", "game.encyclopedie.astuce", {0, -180, 0}, 36, {860, 56}, kInk);
        // Begins with the key of tip 0; the component keeps the text so that it can move to
        // another tip without rebuilding the panel.
        tips.textAstuce =
            keyedLabel(panel, "TextAstuce", "game.astuce.astuce0", {0, -20, 0}, 28, {820, 220}, kInk)
                .getComponent<KeyedText>();
        tips.textCompteur = label(panel, "TextCompteur", "", {0, 170, 0}, 28, {200, 44}).getComponent<Text>();
        tips.textCompteur->color = kInk;
        // Both arrows share one method and differ by the step, -1 or 1. No limit is applied here,
        // so gestionNext() has to handle the first and last tips.
        auto& previous =
            button(root, "BtnAstucePrecedente", "", {-560, -20, 0}, {96, 96}, [t] { t->gestionNext(-1); });
        // Created with an empty caption, the button is told apart by its arrow picture alone,
        // which replaces the sprite it was made with.
        previous.getComponent<Image>()->sprite = "ui/fleche_gauche";
        auto& next =
            button(root, "BtnAstuceSuivante", "", {560, -20, 0}, {96, 96}, [t] { t->gestionNext(1); });
        next.getComponent<Image>()->sprite = "ui/fleche";
        keyedButton(root, "BtnRetour", "game.back", {0, 290, 0}, {240, 64},
                    [engine] { loadScene(*engine, kSceneMenuEncyclopedie); });
        // Goes back one level, to the encyclopedia and not to the map, as the button above does.
        root.addComponent<ReturnOnBack>(kSceneMenuEncyclopedie);
    });
}

} // namespace semailles::frontend
