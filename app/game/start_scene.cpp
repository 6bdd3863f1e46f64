/*
 * Registers a start screen together with the two demo scenes its buttons open. The screen is built
 * by a callback kept in the scene registry, so nothing is created until the scene is loaded. Its
 * buttons act later through the engine, either asking to quit or loading another scene.
 */
#include "app/game/start_scene.h"

#include "app/game/demo_board_scene.h"
#include "app/game/demo_controls_scene.h"
#include "app/game/match_menu.h"
#include "app/game/scene_parts.h"

#include "frontend/lang/gestion_langue_parametres.h"
#include "frontend/lang/lang.h"
#include "frontend/lang/language_panel.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::app {

using namespace platform;

void registerStartScene(Engine& engine) {
    // Registered here so that the names used by the two demo buttons can be found.
    registerDemoBoardScene(engine);
    registerDemoControlsScene(engine);
    engine.registry().add(startSceneName, [](Scene& scene) {
        auto& root = scene.createObject("_GM");
        // The middle of a 1280 by 720 screen. Children are placed relative to it: the title's y of
        // -290 falls at 360 - 290 = 70.
        root.transform.position = {640, 360, 0};
        root.transform.size = {1280, 720};
        root.addComponent<Image>().color = {0.35f, 0.22f, 0.12f, 1};
        label(root, "Title", "Semailles", {0, -290, 0}, 64);
        frontend::addLanguagePanel(root).gameObject().transform.position = {0, -180, 0};
        addMatchMenu(root);
        auto& quit = root.createChild("Quit");
        quit.transform.position = {130, 170, 0};
        quit.transform.size = {240, 64};
        quit.addComponent<Image>("ui/button");
        label(quit, "QuitText", frontend::Lang::Get(root.engine(), "game.exit"), {0, 0, 0}, 28).transform.size = {240, 64};
        auto& button = quit.addComponent<Button>();
        // The click handler runs long after this builder has returned, so it copies a pointer to
        // the engine rather than referring to a local.
        Engine* owner = &root.engine();
        button.onClickHandlers.addListener([owner] { owner->requestQuit(); });
        Engine* engine = &root.engine();
        // The `app::` is needed: the local variable `button` above hides the function of that
        // name.
        app::button(root, "DemoPlateau", "Plateau", {-150, 290, 0}, {240, 56},
               [engine] { engine->loadSceneAsync(demoBoardSceneName); });
        app::button(root, "DemoInterface", "Interface", {150, 290, 0}, {240, 56},
               [engine] { engine->loadSceneAsync(demoControlsSceneName); });
    });
}

} // namespace semailles::app
