/*
 * Checks how touches and keys reach buttons, toggles and input fields through a headless driver.
 * press looks a control up by name and reports why a touch was refused, tap touches a point on the
 * screen, and queued touches let a test separate the press from the release. The shared screen has
 * one button on a panel, and its click counter tells whether a handler ran.
 */
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

using namespace semailles::platform;

namespace {

// One button with a label on a panel.
struct ButtonScreen {
    // The order of these members matters: panel is created from driver, and button is created
    // under panel, so each must be declared after what it uses.
    HeadlessDriver driver;
    int clicks = 0;
    GameObject& panel = driver.engine().createObject("panel");
    Button& button = addButton("ok", {200, 100});

    Button& addButton(const std::string& name, Vec2 at) {
        auto& object = panel.createChild(name);
        object.transform.position = {at.x, at.y, 0};
        object.transform.size = {120, 40};
        object.addComponent<Image>();
        object.createChild("label").addComponent<Text>("OK");
        auto& b = object.addComponent<Button>();
        // The handler holds this, so a screen must stay where it was built. Buttons added later
        // raise the same counter.
        b.onClickHandlers.addListener([this] { ++clicks; });
        return b;
    }
};

// Kept apart from ButtonScreen so that a test can also build further screens of its own.
struct PointerFixture : ::testing::Test, ButtonScreen {};

TEST_F(PointerFixture, PressClicksAVisibleInteractableControlAndRemembersIt) {
    EXPECT_EQ(driver.press("ok"), PressResult::Pressed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(driver.engine().pointer().lastTouchedControl(), "ok");
    EXPECT_EQ(driver.text("ok"), "OK");
}

TEST_F(PointerFixture, RefusedPressesDoNothing) {
    struct Case {
        const char* what;
        std::function<void(ButtonScreen&)> arrange;
        PressResult expected;
    };
    const Case cases[] = {
        {"hidden", [](ButtonScreen& f) { f.button.gameObject().setActive(false); }, PressResult::Hidden},
        {"hidden parent", [](ButtonScreen& f) { f.panel.setActive(false); }, PressResult::Hidden},
        {"not interactable", [](ButtonScreen& f) { f.button.interactable = false; }, PressResult::NotInteractable},
        {"covered by a blocking layer",
         [](ButtonScreen& f) {
             // A separate object placed over the button. Its image is fully transparent, yet it
             // still stops the touch.
             auto& cover = f.driver.engine().createObject("cover");
             cover.transform.position = {640, 360, 0};
             cover.transform.size = {1280, 720};
             cover.addComponent<Image>().color = {0, 0, 0, 0};
         },
         PressResult::Blocked},
        {"no such control", [](ButtonScreen&) {}, PressResult::NotFound},
    };
    for (const auto& c : cases) {
        // A new screen for each case, so that one arrangement does not leak into the next.
        ButtonScreen f;
        c.arrange(f);
        const char* name = c.expected == PressResult::NotFound ? "missing" : "ok";
        EXPECT_EQ(f.driver.press(name), c.expected) << c.what;
        EXPECT_EQ(f.clicks, 0) << c.what;
    }
}

TEST_F(PointerFixture, ATouchOnANonInteractableControlDoesNotClickWhatIsBehind) {
    // Placed at the same point as the first button and added after it, so it takes the touch. Both
    // share the counter, so zero means that neither handler ran.
    auto& front = addButton("front", {200, 100});
    front.interactable = false;
    driver.tap({200, 100});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, ReleasingOffTheControlCancelsTheClick) {
    // The touch begins on the button and ends far from it, both within one frame. A click needs
    // the release to be on the control as well.
    driver.engine().input().queueTouch({0, TouchPhase::Began, {200, 100}, 1});
    driver.engine().input().queueTouch({0, TouchPhase::Ended, {900, 600}, 1});
    driver.frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, RotatedControlsAreTouchedWhereTheyAreDrawn) {
    panel.transform.position = {400, 300, 0};
    // Half a turn about z flips both x and y. Without it the button would lie at (600, 400) and
    // the tap below would miss.
    panel.transform.rotation = {0, 0, 180};
    // The button's local (200, 100) now lies at (400 - 200, 300 - 100).
    driver.tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, TogglesFlipAndInputFieldsTakeTypedText) {
    auto& t = panel.createChild("toggle");
    t.transform.position = {600, 100, 0};
    t.transform.size = {40, 40};
    t.addComponent<Image>();
    auto& toggle = t.addComponent<Toggle>();
    EXPECT_EQ(driver.press("toggle"), PressResult::Pressed);
    EXPECT_TRUE(toggle.isOn);

    auto& f = panel.createChild("password");
    f.transform.position = {600, 300, 0};
    f.transform.size = {300, 40};
    f.addComponent<Image>();
    auto& field = f.addComponent<InputField>();
    field.contentType = ContentType::Password;
    // The limit counts characters, not bytes: héll is four characters in five bytes, so only the
    // final o of héllo is dropped.
    field.characterLimit = 4;
    std::string ended;
    field.onEndEdit.addListener([&](const std::string& s) { ended = s; });
    // No field has the focus yet, so the typed text goes nowhere.
    driver.type("ignored");
    EXPECT_EQ(field.text, "");
    EXPECT_EQ(driver.press("password"), PressResult::Pressed);
    driver.type("héllo");
    EXPECT_EQ(field.text, "héll");
    driver.key(Key::Backspace);
    EXPECT_EQ(field.text, "hél");
    // One star for each character: hél takes four bytes in UTF-8 but shows three stars.
    EXPECT_EQ(field.displayText(), "***");
    // Enter reports the text to onEndEdit and gives up the focus.
    driver.key(Key::Enter);
    EXPECT_EQ(ended, "hél");
    EXPECT_FALSE(field.focused);
}

TEST_F(PointerFixture, InputQueuedDuringAFrameIsSeenOnTheNext) {
    // The press can be seen once back returns and lasts for one frame; the next frame clears it.
    driver.back();
    EXPECT_TRUE(driver.engine().input().backPressed());
    driver.frames(1);
    EXPECT_FALSE(driver.engine().input().backPressed());
}

} // namespace
