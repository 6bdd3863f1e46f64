/*
 * Pins the order in which the engine calls its components. A Recorder adds its tag and the name of
 * each call to a Journal kept in the engine's own state, and the tests change the object tree, run
 * frames through the driver and compare the journal with an exact list. The last two tests cover
 * lookup by name and templates.
 */
#include "platform/engine/engine.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace semailles::platform;

namespace {

// Reached through state<Journal>(), so the components of one engine share it and another engine
// starts with an empty one.
struct Journal {
    std::vector<std::string> events;
};

// Writes each call it receives into the process-wide journal.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void note(const std::string& what) { state<Journal>().events.push_back(tag + "." + what); }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDestroy() override { note("destroy"); }
};

// Returns a reference so that tests can clear the journal between steps.
std::vector<std::string>& journal(HeadlessDriver& d) { return d.engine().state<Journal>().events; }

TEST(Lifecycle, AwakeAtOnceStartBeforeFirstUpdateDestroyAtFrameEnd) {
    HeadlessDriver driver;
    auto& object = driver.engine().createObject("a");
    object.addComponent<Recorder>("a");
    // No frame has run yet: awake is called from within addComponent.
    EXPECT_EQ(journal(driver), (std::vector<std::string>{"a.awake"}));
    driver.frames(2);
    // destroy does not take effect at once. The object still gets its third update in the coming
    // frame, and onDestroy follows at the end of it.
    object.destroy();
    driver.frames(1);
    EXPECT_EQ(journal(driver), (std::vector<std::string>{"a.awake", "a.start", "a.update", "a.update",
                                                         "a.update", "a.destroy"}));
    EXPECT_EQ(driver.find("a"), nullptr);
}

TEST(Lifecycle, InactiveObjectsWakeWhenShownAndAreNotUpdated) {
    HeadlessDriver driver;
    auto& parent = driver.engine().createObject("parent");
    // Hiding the parent before the child exists holds back the child's awake until the parent is
    // shown.
    parent.setActive(false);
    parent.createChild("child").addComponent<Recorder>("child");
    driver.frames(1);
    EXPECT_TRUE(journal(driver).empty());
    // find passes over objects under a hidden parent; findIncludingInactive does not.
    EXPECT_EQ(driver.find("child"), nullptr);
    EXPECT_NE(driver.engine().findIncludingInactive("child"), nullptr);
    parent.setActive(true);
    driver.frames(1);
    EXPECT_EQ(journal(driver), (std::vector<std::string>{"child.awake", "child.start", "child.update"}));
}

TEST(Lifecycle, DisabledComponentIsNotUpdated) {
    HeadlessDriver driver;
    auto& c = driver.engine().createObject("a").addComponent<Recorder>("a");
    // awake has already run by now. Disabling holds back start as well as update, so the journal
    // never gets past a.awake.
    c.setEnabled(false);
    driver.frames(2);
    EXPECT_EQ(journal(driver), (std::vector<std::string>{"a.awake"}));
}

// The engine keeps its list of components to update between frames: every change of the tree
// must reach it.
TEST(Lifecycle, UpdatesFollowEveryChangeOfTheTree) {
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    auto& a = engine.createObject("a");
    auto& recorderA = a.addComponent<Recorder>("a");
    auto& b = engine.createObject("b");
    b.addComponent<Recorder>("b");
    driver.frames(1);
    journal(driver).clear();

    // Two ways to silence a component: a is disabled itself, while b is hidden through its object.
    recorderA.setEnabled(false);
    b.setActive(false);
    driver.frames(1);
    EXPECT_TRUE(journal(driver).empty());

    recorderA.setEnabled(true);
    b.setActive(true);
    b.createChild("c").addComponent<Recorder>("c");
    driver.frames(1);
    // c wakes at once because b is active again. Its start comes before the updates of the whole
    // frame, which go through the tree with each parent before its children. a and b are neither
    // woken nor started a second time.
    EXPECT_EQ(journal(driver),
              (std::vector<std::string>{"c.awake", "c.start", "a.update", "b.update", "c.update"}));
    journal(driver).clear();

    b.child("c")->setParent(a); // now updated with a, before b
    // c is under a by now and goes with it. Both still get this frame's update, then c is
    // destroyed before its parent.
    a.destroy();
    driver.frames(1);
    EXPECT_EQ(journal(driver), (std::vector<std::string>{"a.update", "c.update", "b.update", "c.destroy", "a.destroy"}));
    journal(driver).clear();
    driver.frames(1);
    EXPECT_EQ(journal(driver), (std::vector<std::string>{"b.update"}));
}

TEST(Lifecycle, ProcessStateIsFreshForEveryEngine) {
    {
        // The inner scope ends the first engine before the second is made, so a journal that
        // outlived its engine would show up below.
        HeadlessDriver first;
        first.engine().state<Journal>().events.push_back("left over");
    }
    HeadlessDriver second;
    EXPECT_TRUE(journal(second).empty());
}

TEST(Lifecycle, FindByNameSearchesDepthFirstAndChildrenByName) {
    HeadlessDriver driver;
    auto& root = driver.engine().createObject("root");
    auto& panel = root.createChild("panel");
    panel.createChild("label");
    EXPECT_EQ(driver.find("label"), panel.child("label"));
    EXPECT_EQ(root.findDescendant("label"), panel.child("label"));
    // child looks at direct children only, while findDescendant goes all the way down.
    EXPECT_EQ(root.child("label"), nullptr);
    auto& other = root.createChild("other");
    panel.child("label")->setParent(other);
    EXPECT_EQ(other.child("label"), driver.find("label"));
    EXPECT_EQ(panel.child("label"), nullptr);
}

TEST(Lifecycle, TemplatesMakeNamedClones) {
    HeadlessDriver driver;
    // The function receives a root object already made and only fills it in; the engine adds
    // (Clone) to the template's name.
    driver.engine().registry().addTemplate("Seed", [](GameObject& root) { root.createChild("Shadow"); });
    GameObject* clone = driver.engine().instantiate("Seed");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Seed(Clone)");
    EXPECT_NE(clone->child("Shadow"), nullptr);
    EXPECT_EQ(driver.engine().instantiate("Nothing"), nullptr);
}

} // namespace
