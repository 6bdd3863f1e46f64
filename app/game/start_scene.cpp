#include "app/game/start_scene.h"

#include "frontend/lang/gestion_langue_parametres.h"
#include "frontend/lang/lang.h"
#include "frontend/lang/language_panel.h"
#include "frontend/scenes/loading_screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::app {

using namespace platform;

namespace {

GameObject& label(GameObject& parent, const char* name, const std::string& text, Vec3 at, float size) {
    auto& object = parent.createChild(name);
    object.transform.position = at;
    object.transform.size = {1000, size * 1.5f};
    object.addComponent<Text>(text).fontSize = size;
    return object;
}

} // namespace

void registerStartScene(Engine& engine) {
    engine.registry().add(startSceneName, [](Scene& scene) {
        auto& root = scene.createObject("_GM");
        root.transform.position = {640, 360, 0};
        root.transform.size = {1280, 720};
        root.addComponent<Image>().color = {0.35f, 0.22f, 0.12f, 1};
        label(root, "Title", "Semailles", {0, -200, 0}, 72);
        frontend::addLanguagePanel(root).gameObject().transform.position = {0, -40, 0};
        auto& quit = root.createChild("Quit");
        quit.transform.position = {0, 150, 0};
        quit.transform.size = {240, 64};
        quit.addComponent<Image>().color = {0.85f, 0.65f, 0.3f, 1};
        label(quit, "QuitText", frontend::Lang::Get(root.engine(), "game.exit"), {0, 0, 0}, 28).transform.size = {240, 64};
        auto& button = quit.addComponent<Button>();
        Engine* owner = &root.engine();
        button.onClickHandlers.addListener([owner] { owner->requestQuit(); });
        frontend::addLoadingScreen(root);
    });
}

} // namespace semailles::app
