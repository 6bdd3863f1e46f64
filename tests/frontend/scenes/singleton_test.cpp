/*
 * Checks the three ways Instance can answer: it creates a persistent object when there is none,
 * takes the one already in the scene, and returns null once the instance has been destroyed. Each
 * test reads the log too, so the messages must keep their exact wording.
 */
#include "frontend/scenes/singleton.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

using namespace semailles;
using namespace semailles::platform;

namespace {

// The smallest possible singleton; its singletonName is the name used in the created object and in
// the messages.
struct Music : frontend::Singleton<Music> {
    static constexpr const char* singletonName = "Music";
};

TEST(Singleton, CreatesAPersistentInstanceWhenNoneExists) {
    HeadlessDriver driver;
    Music* first = Music::Instance(driver.engine());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "(singleton) Music");
    EXPECT_EQ(&first->gameObject().scene(), &driver.engine().persistentScene());
    // A second call must return the same object and not create another.
    EXPECT_EQ(Music::Instance(driver.engine()), first);
    EXPECT_TRUE(driver.log().contains(
        "[Singleton] An instance of Music is needed in the scene, so '(singleton) Music' was created with DontDestroyOnLoad."));
}

TEST(Singleton, UsesTheOneInTheSceneAndComplainsAboutTwo) {
    HeadlessDriver driver;
    auto& placed = driver.engine().createObject("music").addComponent<Music>();
    EXPECT_EQ(Music::Instance(driver.engine()), &placed);
    EXPECT_TRUE(driver.log().contains("[Singleton] Using instance already created: music"));

    // A new engine, because the first one already has its instance.
    HeadlessDriver twice;
    auto& a = twice.engine().createObject("a").addComponent<Music>();
    twice.engine().createObject("b").addComponent<Music>();
    // With two in the scene, the first one placed is still returned, along with the complaint.
    EXPECT_EQ(Music::Instance(twice.engine()), &a);
    EXPECT_TRUE(twice.log().contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                                     "singleton! Reopening the scene might fix it."));
}

TEST(Singleton, ReturnsNothingOnceDestroyed) {
    HeadlessDriver driver;
    Music::Instance(driver.engine())->gameObject().destroy();
    // The destruction takes effect during this frame; after it, asking again must not bring the
    // instance back.
    driver.frames(1);
    EXPECT_EQ(Music::Instance(driver.engine()), nullptr);
    EXPECT_TRUE(driver.log().contains(
        "[Singleton] Instance 'Music' already destroyed on application quit. Won't create again - returning null."));
}

} // namespace
