/*
 * Checks that the first scene brings in a GameManager and that only one is kept. Both test scenes
 * hold a Loader, which creates the manager from its template if there is none; the object then
 * outlives the change of scene. The registry in the engine's state points to the one in use, and
 * an extra copy removes itself.
 */
#include "frontend/lang/lang_resources.h"
#include "frontend/scenes/game_manager.h"
#include "frontend/scenes/load_level.h"
#include "frontend/scenes/loading_screen.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

using namespace semailles;
using namespace semailles::platform;

namespace {

struct GameManagerFixture : ::testing::Test {
    HeadlessDriver driver;
    // No language files: the texts show as their keys.
    GameManagerFixture() { driver.engine().provide<frontend::LangResources>(); }
    void SetUp() override {
        auto& registry = driver.engine().registry();
        // The template has to be known before a scene with a Loader is loaded. Objects made from
        // it carry "(Clone)" after its name.
        registry.addTemplate("GameManager", [](GameObject& root) {
            frontend::addLoadingScreen(root);
            root.addComponent<frontend::GameManager>();
        });
        registry.add("Menu", [](Scene& s) { s.createObject("_GM").addComponent<frontend::Loader>(); });
        registry.add("Other", [](Scene& s) { s.createObject("_GM").addComponent<frontend::Loader>(); });
    }
    int managers() { return static_cast<int>(driver.engine().findComponents<frontend::GameManager>().size()); }
};

TEST_F(GameManagerFixture, TheFirstSceneCreatesItAndItOutlivesSceneLoads) {
    ASSERT_TRUE(driver.loadScene("Menu"));
    GameObject* manager = driver.find("GameManager(Clone)");
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->getComponent<frontend::LoadLevel>()->enabled());
    ASSERT_TRUE(driver.loadScene("Other"));
    // The same address shows that the object itself was kept, not rebuilt under the same name.
    EXPECT_EQ(driver.find("GameManager(Clone)"), manager);
    EXPECT_EQ(managers(), 1);
}

TEST_F(GameManagerFixture, ASecondInstanceDestroysItself) {
    ASSERT_TRUE(driver.loadScene("Menu"));
    driver.engine().instantiate("GameManager");
    // The extra copy needs a frame to remove itself.
    driver.frames(1);
    EXPECT_EQ(managers(), 1);
    EXPECT_EQ(&driver.engine().state<frontend::GameManagerRegistry>().instance->gameObject(),
              driver.find("GameManager(Clone)"));
}

} // namespace
