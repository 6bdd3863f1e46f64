/*
 * Chains the scenes that come before the main menu by timers held in coroutines. The launch scene
 * waits, looks for the hommage key in the settings and goes either straight to the main menu or to
 * the tribute, which leads to the ads scene and from there to the main menu. The tribute writes
 * that key when its time is up, so the key is state shared between the two scenes. The builders
 * place the objects and add the component that drives the change of scene.
 */
#include "frontend/menus/launch_scenes.h"

#include "frontend/accounts/init_notification.h"
#include "frontend/menus/scene_names.h"
#include "frontend/scenes/scene_loading.h"
#include "frontend/widgets/screen_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

using namespace platform;
namespace keys = progress::keys;

namespace {

// The launch: the main menu after half a second, or the first launch's screens after 2.5 s.
class ChargementMenu : public Component {
  public:
    void start() override { startRoutine(launch()); }

  private:
    Routine launch() {
        co_await seconds(0.5);
        if (engine().settings().hasKey(keys::hommage)) {
            loadScene(engine(), kSceneMainMenu);
            // Without this return the routine would go on and ask for the tribute two seconds
            // after the main menu.
            co_return;
        }
        co_await seconds(2);
        loadScene(engine(), kSceneSplashRca);
    }
};

// Shows its screen for six seconds, then loads the next; the tribute marks itself as seen.
class TimedScreen : public Component {
  public:
    TimedScreen(std::string next, bool marksTribute) : next_(std::move(next)), marksTribute_(marksTribute) {}
    void start() override { startRoutine(show()); }

  private:
    Routine show() {
        co_await seconds(6);
        // Written only after the six seconds, so closing the game earlier leaves the tribute due
        // at the next launch.
        if (marksTribute_) engine().settings().setString(keys::hommage, "done");
        loadScene(engine(), next_);
    }
    std::string next_;
    bool marksTribute_;
};

void titleBanner(GameObject& root, float y) {
    auto& banner = picture(root, "Titre", "ui/titre", {0, y, 0}, {640, 150});
    label(banner, "TextTitre", "<b>Semailles</b>", {0, -4, 0}, 68, {600, 110}).getComponent<Text>()->color =
        kCream;
}

} // namespace

void registerLaunchScenes(Engine& engine) {
    engine.registry().add(kSceneLaunch, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        titleBanner(root, -120);
        picture(root, "IndicateurLancement", "ui/loading", {0, 90, 0}, {110, 110});
        keyedLabel(root, "TextChargement", "game.chargement", {0, 190, 0}, 34, {600, 56});
        // The options are the main menu's settings.
        auto& options = keyedButton(root, "BoutonOptions", "game.options", {520, -310, 0}, {200, 60},
                                    [&engine = root.engine()] { loadScene(engine, kSceneMainMenu); });
        auto& roue = picture(options, "RoueOptions", "ui/options", {-72, 0, 0}, {44, 44});
        // The wheel lies on the button, so a touch on it has to pass through to the button
        // beneath.
        roue.getComponent<Image>()->raycastTarget = false;
        root.addComponent<InitNotification>().boutonOptions = &roue;
        // On a first launch the options button can reach the main menu before this timer ends; the
        // key is then still unwritten.
        root.addComponent<ChargementMenu>();
    });
    engine.registry().add(kSceneSplashRca, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        picture(root, "Hommage", "ui/hommage", {0, -90, 0}, {360, 360});
        auto& panel = picture(root, "PanelHommage", "ui/panel", {0, 205, 0}, {1000, 200});
        keyedLabel(panel, "TextHommage", "game.scene.rca", {0, 0, 0}, 28, {920, 170}, kInk);
        root.addComponent<TimedScreen>(kSceneAds, true);
    });
    engine.registry().add(kSceneAds, [](Scene& scene) {
        auto& root = screenRoot(scene, "_GM");
        titleBanner(root, -250);
        picture(root, "Promotion", "ui/promotion", {0, -10, 0}, {560, 280});
        auto& panel = picture(root, "PanelPromotion", "ui/panel", {0, 250, 0}, {1000, 170});
        keyedLabel(panel, "TextPromotion", "game.scene.pubAmazone", {0, 0, 0}, 28, {920, 140}, kInk);
        // The key is already set by now, so a player who quits here goes straight to the main menu
        // next time.
        root.addComponent<TimedScreen>(kSceneMainMenu, false);
    });
}

} // namespace semailles::frontend
