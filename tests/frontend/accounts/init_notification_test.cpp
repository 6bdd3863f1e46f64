// The start scene's component: a fresh start with the games service readied, this device's push ids
// asked once, and the options wheel that turns while a zone is being defended, on virtual time.
#include "frontend/accounts/init_notification.h"
#include "frontend/lang/lang_resources.h"
#include "frontend/menus/launch_scenes.h"
#include "frontend/menus/scene_names.h"
#include "match/seams/online_match.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_games_service.h"
#include "platform/services/push.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

namespace keys = progress::keys;

// Answers at once and numbers what it hands out: the first request gets "id-1" and "token-1", a
// second would get "id-2" and "token-2". The stored values thus tell which request they came from.
struct CountingPush final : platform::PushService {
    int asked = 0;
    void requestIds(std::function<void(std::string, std::string)> available) override {
        ++asked;
        available("id-" + std::to_string(asked), "token-" + std::to_string(asked));
    }
    void send(const std::string&) override {}
    void onOpened(std::function<void(const std::string&)>) override {}
};

class StartScene : public ::testing::Test {
  protected:
    // Must stay above driver: avecJeux() fills it through the reference while driver is being
    // built, and a later nullptr initializer would undo that. The driver owns the service.
    platform::HeadlessGamesService* games = nullptr;
    platform::HeadlessDriver driver{avecJeux(games)};
    std::shared_ptr<CountingPush> push = std::make_shared<CountingPush>();

    static platform::HeadlessOptions avecJeux(platform::HeadlessGamesService*& games) {
        platform::HeadlessOptions o;
        auto owned = std::make_unique<platform::HeadlessGamesService>();
        games = owned.get();
        o.games = std::move(owned);
        return o;
    }

    void SetUp() override {
        auto& e = driver.engine();
        e.provide<LangResources>().readFile = langFolderReader(SEMAILLES_LANG_DIR);
        e.state<platform::PushAccess>().service = push;
        registerLaunchScenes(e);
        e.registry().add(kSceneMainMenu, [](platform::Scene& scene) { scene.createObject("Menu"); });
    }
    platform::SettingsStore& settings() { return driver.engine().settings(); }
};

TEST_F(StartScene, StartsFreshAndKeepsTheFirstPushIds) {
    // Left over from an earlier run, as it were; a fresh start has to remove it.
    settings().setString(keys::testNotif, "1");
    ASSERT_TRUE(driver.loadScene(kSceneLaunch));
    EXPECT_FALSE(settings().hasKey(keys::testNotif));
    EXPECT_EQ(games->activations(), 1);
    EXPECT_EQ(push->asked, 1);
    EXPECT_EQ(settings().getString(keys::idOneSignalJoueur), "id-1");
    // A later launch does not ask again for ids it would not keep.
    ASSERT_TRUE(driver.loadScene(kSceneLaunch));
    EXPECT_EQ(push->asked, 1);
    // Still the first token: a repeated request would have stored "token-2".
    EXPECT_EQ(settings().getString(keys::pushTokenOneSignalJoueur), "token-1");
}

TEST_F(StartScene, TheOptionsWheelTurnsOnlyWhileAnAlertsRoomIsLookedFor) {
    settings().setString(keys::hommage, "done");
    ASSERT_TRUE(driver.loadScene(kSceneLaunch));
    auto* roue = driver.engine().find("RoueOptions");
    ASSERT_NE(roue, nullptr);
    driver.advance(0.2);
    // With no zone named, time passes and the wheel stays at rest.
    EXPECT_FLOAT_EQ(roue->transform.rotation.z, 0);
    // A zone name that is not empty is what sets the wheel turning.
    driver.engine().state<InitNotificationState>().nomZoneFromOneSignal = "12joueur7";
    const float avant = roue->transform.rotation.z;
    driver.advance(0.2);
    // The turn is measured from the angle just before, and is negative: speed times 0.2 s, with a
    // tolerance of 3.
    EXPECT_NEAR(roue->transform.rotation.z - avant, -InitNotification::kVitesseOptions * 0.2f, 3);
}

} // namespace
} // namespace semailles::frontend
