/*
 * Registers small scenes with a headless engine and checks how they are loaded, activated,
 * replaced and refused. A scene is a builder function that fills the scene it is handed; one of
 * its components counts its wake-ups in the fixture, which lets a test tell a scene that is built
 * from one that is awake. The fixture registers its builders before each test body, since loads go
 * by name.
 */
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

using namespace semailles::platform;

namespace {

struct Counter : Component {
    // Points to a count owned by the fixture, so it can be read without finding the component.
    int* awakes;
    explicit Counter(int* a) : awakes(a) {}
    void awake() override { ++*awakes; }
};

struct SceneLoadFixture : ::testing::Test {
    HeadlessDriver driver;
    int awakes = 0;
    void SetUp() override {
        driver.engine().registry().add("One", [this](Scene& s) { s.createObject("fromOne").addComponent<Counter>(&awakes); });
        driver.engine().registry().add("Two", [](Scene& s) { s.createObject("fromTwo"); });
    }
};

TEST_F(SceneLoadFixture, BuildsInTheBackgroundAndWaitsForActivation) {
    auto load = driver.engine().loadSceneAsync("One");
    // Cleared before any frame runs, so the load cannot activate first. It then stays at 0.9, not
    // done, until the flag is set again.
    load->allowSceneActivation = false;
    driver.frames(3);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(driver.find("fromOne"), nullptr);
    EXPECT_EQ(awakes, 0); // nothing of a loading scene wakes before it is shown
    load->allowSceneActivation = true;
    driver.frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(driver.engine().activeScene().name(), "One");
    EXPECT_NE(driver.find("fromOne"), nullptr);
    EXPECT_EQ(awakes, 1);
}

TEST_F(SceneLoadFixture, LoadingReplacesTheSceneButKeepsPersistentObjects) {
    ASSERT_TRUE(driver.loadScene("One"));
    auto& kept = driver.engine().createObject("kept");
    driver.engine().dontDestroyOnLoad(kept);
    driver.engine().createObject("dropped");
    ASSERT_TRUE(driver.loadScene("Two"));
    EXPECT_EQ(driver.find("fromOne"), nullptr);
    EXPECT_EQ(driver.find("dropped"), nullptr);
    // Compared by address: the same object must come through the load, not a new one of the same
    // name.
    EXPECT_EQ(driver.find("kept"), &kept);
    EXPECT_NE(driver.find("fromTwo"), nullptr);
}

TEST_F(SceneLoadFixture, AnUnknownSceneNeverLoads) {
    ASSERT_TRUE(driver.loadScene("One"));
    // A refused load must leave the active scene as it was, so "One" is loaded first to have
    // something to lose.
    EXPECT_FALSE(driver.loadScene("Nowhere", 3));
    EXPECT_TRUE(driver.log().contains("scene 'Nowhere' does not exist"));
    EXPECT_EQ(driver.engine().activeScene().name(), "One");
}

} // namespace

namespace {

struct KeepsItself : Component {
    void awake() override { engine().dontDestroyOnLoad(gameObject()); }
};

TEST_F(SceneLoadFixture, ARootThatKeepsItselfWhileWakingDoesNotSkipTheNext) {
    // Waking "kept" moves it out of the scene whose roots are being woken. A walk by position
    // would then step over "next", which slides into the freed place; a count of 1 shows that it
    // woke, and woke once.
    driver.engine().registry().add("Three", [this](Scene& s) {
        s.createObject("kept").addComponent<KeepsItself>();
        s.createObject("next").addComponent<Counter>(&awakes);
    });
    ASSERT_TRUE(driver.loadScene("Three"));
    EXPECT_EQ(awakes, 1);
    EXPECT_EQ(&driver.find("kept")->scene(), &driver.engine().persistentScene());
}

} // namespace
