// The wiring adds parts to scenes other layers build; a part added too early, or a scene built again
// without its parts, fails at start with a message naming the scene and the part.
#include "app/game/game_wiring.h"
#include "app/game/match_wiring.h"
#include "app/game/online_wiring.h"
#include "app/game/shop_wiring.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace semailles::app {
namespace {

using platform::MissingScenePart;

// The message of the wiring fault `wire` raises, or "" when it raises none.
std::string faute(const std::function<void(platform::Engine&)>& wire) {
    platform::HeadlessDriver driver;
    try {
        wire(driver.engine());
    } catch (const MissingScenePart& e) {
        return e.what();
    }
    return {};
}

TEST(SceneParts, TheWiredGameHostsEveryPart) {
    EXPECT_EQ(faute([](platform::Engine& e) { wireGame(e, SEMAILLES_SOURCE_ASSETS, Device::recording()); }), "");
}

// Wiring calls moved before the scene they add to is registered.
TEST(SceneParts, APartAddedBeforeItsSceneIsNamed) {
    struct Case {
        const char* what;
        std::function<void(platform::Engine&)> wire;
        const char* message;
    };
    const Case cases[] = {
        {"the networked match before the match", [](platform::Engine& e) { wireOnline(e); },
         "cannot add the networked match to the scene \"Jeu\": it is not registered yet"},
        {"the shop before the menus", [](platform::Engine& e) { wireShop(e); },
         "cannot add the attack points to the scene \"Map\": it is not registered yet"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faute(c.wire), c.message) << c.what;
}

// A scene registered again after its parts were added has lost them: the start says which.
TEST(SceneParts, ASceneBuiltAgainWithoutItsPartsIsNamed) {
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"Map", "the scene \"Map\" lacks the attack points"},
        {"Jeu", "the scene \"Jeu\" lacks the match music"},
        {"Lancement", "the scene \"Lancement\" lacks the games-service sign-in"},
        {"Challenge3", "the scene \"Challenge3\" lacks the statistics panel"},
    };
    for (const Case& c : cases) {
        const std::string message = faute([&](platform::Engine& e) {
            wireGame(e, SEMAILLES_SOURCE_ASSETS, Device::recording());
            e.registry().add(c.scene, [](platform::Scene& s) { s.createObject("Seul"); });
            requireSceneParts(e);
        });
        EXPECT_EQ(message, c.message) << c.scene;
    }
}

} // namespace
} // namespace semailles::app
