/*
 * Builds the main menu in one pass: the visible controls first, then the panels that open over
 * them. The buttons hold callbacks that either load another scene or call the menu component,
 * which is given the quit panel once that is built. The language panel and the sound buttons are
 * tied together by pointers to each other's labels, all of them inside this scene.
 */
#include "frontend/menus/main_menu_scene.h"

#include "frontend/audio/click_sound.h"
#include "frontend/lang/gestion_langue_parametres.h"
#include "frontend/lang/keyed_text.h"
#include "frontend/lang/language_panel.h"
#include "frontend/menus/credits_panel.h"
#include "frontend/menus/gestion_menu_autres_methodes.h"
#include "frontend/menus/scene_names.h"
#include "frontend/menus/sound_buttons.h"
#include "frontend/scenes/load_level.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/tips/rate_us.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

using namespace platform;

void registerMainMenuScene(Engine& engine) {
    engine.registry().add(kSceneMainMenu, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        // The callbacks run long after this builder has returned, so they capture plain pointers
        // by value; a reference to one of these local pointers would dangle.
        Engine* engine = &root.engine();
        auto& banner = picture(root, "Titre", "ui/titre", {0, -262, 0}, {640, 150});
        label(banner, "TextTitre", "<b>Semailles</b>", {0, -4, 0}, 68, {600, 110})
            .getComponent<Text>()
            ->color = kCream;

        auto& menu = root.addComponent<GestionMenuAutresMethodes>();
        GestionMenuAutresMethodes* m = &menu;
        keyedButton(root, "BtnStart", "game.menu.start", {0, -110, 0}, {340, 84},
                    [engine] { loadScene(*engine, kSceneMap); });
        GameObject* self = &root;
        // The credits panel is built further down, so it is looked up by name at the click; if it
        // is not found, the click does nothing.
        keyedButton(root, "BtnCredit", "game.menu.credit", {-185, -10, 0}, {300, 70}, [self] {
            if (GameObject* credits = self->findDescendant("PanelCredit")) credits->setActive(true);
        });
        keyedButton(root, "BtnQuitter", "game.exit", {185, -10, 0}, {300, 70}, [m] { m->Quit(); });

        // The settings: languages, then music and effects.
        auto& settings = picture(root, "PanelParametres", "ui/panel", {0, 200, 0}, {1180, 230});
        auto& languages = addLanguagePanel(settings);
        languages.gameObject().transform.position = {-180, -10, 0};
        // Relies on the language panel having a child of exactly this name that carries a Text.
        languages.gameObject().child("TextLangues")->getComponent<Text>()->color = kInk;
        auto& sound = keyedLabel(settings, "TextMusiqueEffets", "game.musiqueandeffects", {400, -55, 0}, 22,
                                 {390, 40}, kInk);
        auto& click = addSoundButtons(settings, kSceneMainMenu, 400, 20);
        // Both sides need both labels: the click component gets the sound and language texts, and
        // the language panel gets the sound text in return.
        click.musiqueLabel = sound.getComponent<Text>();
        click.languesLabel = languages.textLangues;
        languages.textMusiqueAndEffects = sound.getComponent<Text>();
        // The loader can be null, in which case this builder leaves textChargement as it was.
        if (LoadLevel* loader = persistentLoadLevel(*engine)) languages.textChargement = loader->loadingLabel;

        keyedButton(root, "BtnConfidentialite", "game.menu.confidentialite", {500, -330, 0}, {250, 44},
                    [engine] {
                        // Looked up again at each click instead of being captured, so a null
                        // loader only makes the button do nothing.
                        if (LoadLevel* loader = persistentLoadLevel(*engine)) loader->privatePolicy();
                    });
        // The tutorial, which ends on the story's opening.
        keyedButton(root, "BtnTutoriel", "game.map.tuto", {-500, -330, 0}, {250, 44},
                    [engine] { loadScene(*engine, kSceneTutorielDebut); });

        // The panels over the menu come last, on top of it.
        addCreditsPanel(root);
        auto& quit = modalPanel(root, "PanelQuitter", {620, 300});
        keyedLabel(quit, "TextQuitter", "game.suretoexit", {0, -50, 0}, 32, {540, 110}, kInk);
        keyedButton(quit, "BtnOui", "game.yes", {-140, 75, 0}, {230, 68}, [m] { m->quitterOui(); });
        keyedButton(quit, "BtnNon", "game.non", {140, 75, 0}, {230, 68}, [m] { m->quitterNon(); });
        menu.panelQuitter = &quit;
        // Takes the menu component by reference, so both have to stay on the same root.
        root.addComponent<MenuBackKey>(menu);
        root.addComponent<RateUs>();
        addMainTheme(scene);
    });
}

} // namespace semailles::frontend
