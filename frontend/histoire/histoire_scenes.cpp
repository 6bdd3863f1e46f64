/*
 * Builds the opening story and the four scenes that follow a boss match. One template lays out the
 * picture, the text panel, the continue button and the way back, and wires them to the animation
 * component it is given. The registered builders then add the voice clips, which the component
 * reads by position once it starts.
 */
#include "frontend/histoire/histoire_scenes.h"

#include "frontend/histoire/histoire_animation.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/widgets/return_on_back.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/image.h"

#include <array>

namespace semailles::frontend {

using namespace platform;

namespace {

// The text panel rests off the screen's bottom edge until it slides in, and goes back there.
constexpr Vec3 kPanelCache{0, 460, 0};
// The screen is 720 high around its centre, so its bottom edge is at 360. The panel is 170 high:
// shown at 255 it ends at 340, and put away at 460 its top is at 375, out of sight.
constexpr Vec3 kPanelMontre{0, 255, 0};

// The component type has to offer the members of PlancheHistoire and a gestionButtonContinuer().
// The returned component has no voice clips yet; the caller adds them.
template <class Animation> Animation& construire(Scene& scene, const std::string& premiereImage) {
    auto& root = screenRoot(scene, "_GM", "");
    // Opaque black, which is what shows while one picture fades out before the next.
    root.getComponent<Image>()->color = {0, 0, 0, 1};
    auto& animation = root.addComponent<Animation>();
    auto& planche = picture(root, "imageHistoire", premiereImage, {0, 0, 0}, {1280, 720});
    // The picture covers the whole screen and must not catch presses.
    planche.getComponent<Image>()->raycastTarget = false;
    animation.imageHistoire = planche.getComponent<Image>();

    auto& panel = picture(root, "panelexte", "ui/panel", kPanelCache, {1160, 170});
    // Inside the scroll's rolled ends.
    auto& texte = label(panel, "texteHistoire", "", {0, 0, 0}, 24, {1030, 150});
    texte.getComponent<Text>()->color = kInk;
    animation.panelexte = &panel;
    animation.texteHistoire = texte.getComponent<Text>();
    animation.FinDeplacementTexte1 = kPanelMontre;
    animation.FinDeplacementTexte2 = kPanelCache;

    Animation* a = &animation;
    auto& continuer =
        button(root, "buttonContinuer", "", {470, 120, 0}, {300, 64}, [a] { a->gestionButtonContinuer(); });
    // The button's caption is a child named after the button with "Text" added. The `template`
    // keyword is needed because the type of `continuer` depends on Animation.
    animation.tapToContinue = continuer.child("buttonContinuerText")->template getComponent<Text>();
    // Stays hidden until the voice routine shows it, after the wait that follows the text.
    continuer.setActive(false);
    animation.buttonContinuer = &continuer;
    addSoundButtons(root, kSceneHistoire, 540, -305);
    // The back key skips the rest of the story: every cut-scene ends on the dashboard.
    root.addComponent<ReturnOnBack>(kSceneTableauDeBordHistoire);
    return animation;
}

} // namespace

// Clip numbers match the text numbers: 3 gives "voix/histoire3", spoken over game.histoiretexte3.
std::string voixHistoire(int n) {
    return "voix/histoire" + std::to_string(n);
}

void registerHistoireScenes(Engine& engine) {
    engine.registry().add(kSceneHistoire, [](Scene& scene) {
        auto& animation = construire<HistoireAnimation>(scene, "Histoire/planche1c");
        // Pushed in order, so clip n lands at index n - 1, the position that the animation asks
        // for.
        for (int n = 1; n <= 7; ++n)
            animation.listeSonTexteAnglais.push_back(voixHistoire(n));
    });
    // Ties a scene to its picture and clip number. The written text is chosen elsewhere, from the
    // plan in HistoireAnimationSuite::start(), so the numbers 8 to 11 must stay in step with the
    // keys there.
    struct Suite {
        const char* scene;
        const char* image;
        int texte;
    };
    constexpr std::array<Suite, 4> suites{{{kSceneHistoireLoukouza, "Histoire/loukouza", 8},
                                           {kSceneHistoireMakoko, "Histoire/makoko", 9},
                                           {kSceneHistoireVeyzo, "Histoire/veyzo", 10},
                                           {kSceneHistoireFin, "Histoire/fin", 11}}};
    // The entry is captured by copy, since the local table is gone by the time a builder runs.
    for (const Suite& suite : suites)
        engine.registry().add(suite.scene, [suite](Scene& scene) {
            // A list of one clip, played as position 0.
            construire<HistoireAnimationSuite>(scene, suite.image).listeSonTexteAnglais = {
                voixHistoire(suite.texte)};
        });
}

} // namespace semailles::frontend
