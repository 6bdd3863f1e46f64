/*
 * Feeds hand-built SDL events to a PointerInput attached to a headless engine, and checks the
 * clicks, text, keys and hover feedback that result. Every event passes through the same viewport,
 * which turns window pixels into canvas positions. Clicks, typing and the back key are checked
 * after a frame has run, while feedback and the quit request are read straight after the event.
 * The button listeners append to one shared list, so a test can check both which clicks arrived
 * and in what order.
 */
#include "app/game/window/pointer_input.h"

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

namespace semailles::platform::sdl {
namespace {

// Two buttons side by side on a picture shown in a window taller than 16:9, so that 140
// pixels of bar lie above it; each click is counted with the tap count of its touch.
class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        addButton("Gauche", {400, 500, 0});
        addButton("Droite", {880, 500, 0});
        auto& field = driver.engine().createObject("Pseudo");
        field.transform.position = {640, 200, 0};
        field.transform.size = {300, 50};
        field.addComponent<Image>();
        field.addComponent<InputField>();
    }
    void addButton(const char* name, Vec3 at) {
        auto& object = driver.engine().createObject(name);
        object.transform.position = at;
        object.transform.size = {200, 80};
        object.addComponent<Image>();
        // The listener keeps the name as a bare pointer, which is fine for the string literals
        // passed in but not for a temporary string. It reads the tap count while the click is
        // being delivered, when the touch is still in the input's list; a single click on the left
        // button records "Gauchex1".
        object.addComponent<Button>().onClickHandlers.addListener([this, name] {
            clicks.push_back(std::string(name) + "x" + std::to_string(driver.engine().input().touches().front().tapCount));
        });
    }
    SDL_Event mouse(Uint32 type, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the event type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.clicks = clicks;
        }
        return e;
    }
    // A press and release at window points, then a frame.
    void click(int x, int y, Uint8 clicks = 1, std::optional<std::pair<int, int>> releaseAt = {}) {
        // Press and release are both handed over before the one frame runs, so the whole click has
        // to survive within a single frame.
        input.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y, clicks), viewport, driver.engine());
        auto [rx, ry] = releaseAt.value_or(std::pair{x, y});
        input.handle(mouse(SDL_MOUSEBUTTONUP, rx, ry, clicks), viewport, driver.engine());
        driver.frames(1);
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        input.handle(e, viewport, driver.engine());
    }

    HeadlessDriver driver;
    PointerInput input;
    // The picture takes 1280 by 720 of the window, leaving (1000 - 720) / 2 = 140 pixels above it.
    // The scale is 1, so window y is canvas y plus 140 and x is unchanged.
    Viewport viewport = fitPicture(1280, 1000);
    std::vector<std::string> clicks;
};

TEST_F(PointerInputTest, ClicksReachTheControlUnderThemThroughTheBars) {
    click(400, 640);  // canvas (400, 500)
    click(880, 640, 2); // a double click
    // Here y is 90, less than the 140 of the bar, so the point would fall at canvas y -50.
    click(400, 90);   // in the bar above the picture
    click(640, 640);  // between the buttons
    click(400, 640, 1, std::pair{880, 640}); // pressed on one, released on the other
    // Only the first two of the five clicks leave an entry; the bar, the gap and the drag between
    // buttons add nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Gauchex1", "Droitex2"}));
}

TEST_F(PointerInputTest, KeysAndTextReachTheEngine) {
    click(640, 340); // focuses the field at canvas (640, 200)
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text mixes characters of one, two and three UTF-8 bytes, 6 in all.
    SDL_strlcpy(text.text.text, "Añ日", sizeof text.text.text);
    input.handle(text, viewport, driver.engine());
    // Backspace has to remove the last character whole, all 3 bytes of it; dropping a single byte
    // would leave broken UTF-8 instead of "Añ".
    key(SDLK_BACKSPACE);
    driver.frames(1);
    EXPECT_EQ(driver.find("Pseudo")->getComponent<InputField>()->text, "Añ");

    key(SDLK_ESCAPE);
    driver.frames(1);
    EXPECT_TRUE(driver.engine().input().backPressed());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit, viewport, driver.engine());
    EXPECT_TRUE(driver.engine().quitRequested());
}

TEST_F(PointerInputTest, FeedbackFollowsThePointer) {
    auto* left = driver.find("Gauche")->getComponent<Button>();
    input.handle(mouse(SDL_MOUSEMOTION, 400, 640), viewport, driver.engine());
    EXPECT_EQ(input.feedback(driver.engine()).hovered, left);
    EXPECT_EQ(input.feedback(driver.engine()).pressed, nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 400, 640), viewport, driver.engine());
    EXPECT_EQ(input.feedback(driver.engine()).pressed, left);
    input.handle(mouse(SDL_MOUSEMOTION, 880, 640), viewport, driver.engine());
    EXPECT_EQ(input.feedback(driver.engine()).pressed, nullptr) << "dragged off the pressed button";
    // The button is disabled while the mouse is still held down, as no release was sent, and the
    // pointer then moves back over it.
    left->interactable = false;
    input.handle(mouse(SDL_MOUSEMOTION, 400, 640), viewport, driver.engine());
    EXPECT_EQ(input.feedback(driver.engine()).hovered, nullptr) << "a control out of use does not light up";
}

} // namespace
} // namespace semailles::platform::sdl
