/*
 * Drives the text front end, which prints an engine's screen as text with numbered controls and
 * turns typed lines into touches, field edits, back and quit. handleLine takes a line and may
 * answer at once, but its touches need engine frames to act, and show prints the screen to a
 * stream once it has settled. The first tests use a small scene that records presses and edits;
 * the last two load the demo board and a real match, to cover the commands for holes.
 */
#include "app/game/terminal/text_front_end.h"

#include "app/game/demo_board_scene.h"
#include "app/game/game_wiring.h"
#include "english_texts.h"
#include "match/config/match_config.h"
#include "match/scene/jeu_scene.h"
#include "progress/settings_keys.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace semailles::app {
namespace {

using namespace platform;

// A screen with a label, a hidden label and two buttons, one out of use; each press counted.
class TextFrontEndTest : public ::testing::Test {
  protected:
    // Numbers follow the order of creation: Jouer is 1, Boutique 2 and the password field 3. The
    // closing show prints the first screen, which some tests read straight from out.
    void SetUp() override {
        useEnglishTexts(driver.engine());
        driver.engine().registry().add("Ecran", [this](Scene& scene) {
            auto& root = scene.createObject("Racine");
            // The root covers the whole 1280 by 720 screen from its centre, so a child at {0, 0,
            // 0} stands in the middle of it.
            root.transform.position = {640, 360, 0};
            root.transform.size = {1280, 720};
            root.createChild("Titre").addComponent<Text>("<b>Bienvenue</b>");
            auto& hidden = root.createChild("Cache");
            hidden.addComponent<Text>("secret");
            hidden.setActive(false);
            addButton(root, "Jouer", {0, 0, 0}, true);
            addButton(root, "Boutique", {0, 200, 0}, false);
            auto& field = root.createChild("MotDePasse");
            field.transform.position = {0, -200, 0};
            field.transform.size = {300, 50};
            field.addComponent<Image>();
            auto& input = field.addComponent<InputField>();
            input.placeholder = "Mot de passe";
            input.contentType = ContentType::Password;
            // Records the text each time an edit ends, so tests can tell a finished edit from text
            // merely placed in the field.
            input.onEndEdit.addListener([this](const std::string& text) { edits.push_back(text); });
        });
        ASSERT_TRUE(driver.loadScene("Ecran"));
        front.show();
    }
    void addButton(GameObject& root, const char* name, Vec3 at, bool usable) {
        auto& object = root.createChild(name);
        object.transform.position = at;
        object.transform.size = {200, 60};
        object.addComponent<Image>();
        object.createChild(std::string(name) + "Texte").addComponent<Text>(name);
        auto& button = object.addComponent<Button>();
        button.interactable = usable;
        // The handler keeps the name as a pointer, so callers must pass text that outlives the
        // scene, such as the literals used here.
        button.onClickHandlers.addListener([this, name] { presses.push_back(name); });
    }
    // Returns what one line prints: its immediate answer and any screen shown during the two
    // frames after it. The frames are needed for a touch to reach its button and press it.
    std::string command(const std::string& line) {
        out.str("");
        front.handleLine(line);
        for (int i = 0; i < 2; ++i) {
            driver.frames(1);
            front.show();
        }
        return out.str();
    }
    HeadlessDriver driver;
    std::ostringstream out;
    // Declared after the engine's driver and the stream because it is built from both; it is also
    // destroyed before them.
    TextFrontEnd front{driver.engine(), out};
    std::vector<std::string> presses;
    std::vector<std::string> edits;
};

TEST_F(TextFrontEndTest, ShowsVisibleTextsAndNumberedButtons) {
    std::string screen = out.str();
    EXPECT_NE(screen.find("Bienvenue\n"), std::string::npos);
    EXPECT_EQ(screen.find("<b>"), std::string::npos);
    EXPECT_EQ(screen.find("secret"), std::string::npos);
    EXPECT_NE(screen.find("[1] Jouer\n"), std::string::npos);
    // A button out of use is still listed with its number, marked as off, while hidden text is
    // left out.
    EXPECT_NE(screen.find("[2] Boutique (off)\n"), std::string::npos);
}

TEST_F(TextFrontEndTest, ActsOnCommands) {
    struct Case {
        const char* line;
        std::vector<std::string> presses;
        const char* answer; // part of what is printed, or nullptr
    };
    // The screen has three controls, so 4 is unknown, and so is 0, as numbering starts at 1. Text
    // after a button's number is refused with a reason. "h 0 3" is understood as the hole TrouH03
    // even though this screen has no board.
    const Case cases[] = {
        {"1", {"Jouer"}, nullptr},       {"2", {}, nullptr}, // out of use: the touch is refused
        {"4", {}, "Unknown command (type help): 4"}, {"1x", {}, "Unknown command"},
        {"1 hello", {}, "[1] is a button"},         {"0", {}, "Unknown command"},
        {"help", {}, "Commands:"},                  {"h 0 3", {}, "No such hole on this screen: TrouH03"},
    };
    for (const Case& c : cases) {
        presses.clear();
        std::string answer = command(c.line);
        EXPECT_EQ(presses, c.presses) << c.line;
        if (c.answer) {
            EXPECT_NE(answer.find(c.answer), std::string::npos) << c.line << ": " << answer;
        }
    }
}

TEST_F(TextFrontEndTest, AButtonKeepsItsNumberWhileOthersComeAndGo) {
    // Hiding the first button must not renumber the second, or a number the player has just read
    // would press something else.
    driver.find("Jouer")->setActive(false);
    driver.frames(1);
    std::string screen = front.screen();
    EXPECT_EQ(screen.find("Jouer"), std::string::npos);
    EXPECT_NE(screen.find("[2] Boutique (off)\n"), std::string::npos) << screen;
    EXPECT_NE(command("1").find("Unknown command (type help): 1"), std::string::npos) << "a hidden button's number presses nothing";
    // The button is inactive, so it is looked up with the search that includes inactive objects.
    // Shown again, it takes back number 1.
    driver.engine().findIncludingInactive("Jouer")->setActive(true);
    driver.frames(1);
    EXPECT_NE(front.screen().find("[1] Jouer\n"), std::string::npos);
}

TEST_F(TextFrontEndTest, AButtonUnderAPanelIsNotOffered) {
    auto& cover = driver.engine().activeScene().createObject("Voile");
    cover.sortOrder = 5;
    cover.transform.position = {640, 360, 0};
    // The panel reaches 150 px above and below the centre. Jouer, 60 px high at the centre, lies
    // under it; Boutique is centred 200 px away and starts at 170 px, so it stays clear.
    cover.transform.size = {1280, 300}; // over "Jouer", not over "Boutique"
    // Half transparent, the panel still covers the button: being able to see through it does not
    // make the button touchable.
    cover.addComponent<Image>().color = {0, 0, 0, 0.5f};
    driver.frames(1);
    std::string screen = front.screen();
    EXPECT_EQ(screen.find("Jouer"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[2] Boutique (off)"), std::string::npos) << screen;
    cover.destroy();
    driver.frames(1);
    EXPECT_NE(front.screen().find("[1] Jouer"), std::string::npos);
}

TEST_F(TextFrontEndTest, FillsFieldsByNumberAndMasksPasswords) {
    // An empty field is listed by its placeholder, with nothing after the colon.
    EXPECT_NE(out.str().find("[3] Mot de passe: "), std::string::npos) << out.str();
    command("3 sésame");
    // The second text replaces the first instead of being added to it, and each line ends an edit
    // of its own.
    command("3 blé");
    auto* field = driver.find("MotDePasse")->getComponent<InputField>();
    EXPECT_EQ(field->text, "blé");
    EXPECT_EQ(edits, (std::vector<std::string>{"sésame", "blé"}));
    EXPECT_EQ(command("help").find("blé"), std::string::npos) << "a password never shows";
}

TEST_F(TextFrontEndTest, AFieldCommandHoldsTheNextUntilItsTextIsIn) {
    // Sent without the command helper, so the frames are counted here. Filling a field takes
    // several steps, and ready stays false until they are done; whoever feeds lines must wait for
    // it before sending the next. The limit of 10 keeps a front end that is not ready from hanging
    // the test.
    front.handleLine("3 abc");
    int frames = 0;
    while (!front.ready() && frames < 10) {
        driver.frames(1);
        front.show();
        ++frames;
    }
    EXPECT_EQ(driver.find("MotDePasse")->getComponent<InputField>()->text, "abc");
    EXPECT_EQ(edits, std::vector<std::string>{"abc"}) << "the edit ended before the next command";
}

TEST_F(TextFrontEndTest, WaitsForAnimationsToSettleBeforePrinting) {
    auto& title = *driver.find("Titre");
    // Clears the stream, lets time pass and shows once, so an empty result means the front end
    // held the screen back.
    auto showAfter = [&](double seconds) {
        out.str("");
        driver.advance(seconds);
        front.show();
        return out.str();
    };
    title.getComponent<Text>()->text = "Partie";
    // The move lasts 0.5 s: the first look, at 0.1 s, falls within it and the second, at 0.6 s,
    // after it.
    driver.engine().tweens().move(title, {0, 50, 0}, 0.5);
    EXPECT_EQ(showAfter(0.1), "") << "a label changed while a tween runs";
    EXPECT_NE(showAfter(0.5).find("Partie"), std::string::npos) << "printed once the tween is over";

    title.getComponent<Text>()->text = "Longue";
    // This move lasts 10 s, yet the screen is printed by 1.5 s, after being held at 0.5 s. The
    // wait for animations has a limit between the two.
    driver.engine().tweens().move(title, {0, 0, 0}, 10);
    EXPECT_EQ(showAfter(0.5), "");
    EXPECT_NE(showAfter(1).find("Longue"), std::string::npos) << "a long animation does not hide the screen";
}

TEST_F(TextFrontEndTest, BackAndQuit) {
    front.handleLine("back");
    // One frame, not the two that command runs, so that the back press is read on the frame where
    // it arrives.
    driver.frames(1);
    EXPECT_TRUE(driver.engine().input().backPressed());
    command("quit");
    EXPECT_TRUE(driver.engine().quitRequested());
}

// A double tap that lands on nothing: it switches fast play in a match, never presses a button.
TEST_F(TextFrontEndTest, DoubleTapsWithoutTouchingAnything) {
    front.handleLine("double");
    driver.frames(1);
    const auto& touches = driver.engine().input().touches();
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches.front().phase, TouchPhase::Began);
    // The double tap is a single touch that carries a tap count of 2, not two touches in a row.
    EXPECT_EQ(touches.front().tapCount, 2);
    driver.frames(1);
    EXPECT_TRUE(presses.empty());
}

TEST_F(TextFrontEndTest, SwipesQuicklyAcrossTheScreenTouchingNothing) {
    for (const char* line : {"swipe left", "swipe right"}) {
        front.handleLine(line);
        driver.frames(1);
        const auto& touches = driver.engine().input().touches();
        // The finger goes down and up within one frame, so the swipe takes no time on the engine's
        // clock. It must cover more than 50 px, a length the shop's carousel refuses, and keep the
        // same height.
        ASSERT_EQ(touches.size(), 2u) << line;
        EXPECT_EQ(touches[0].phase, TouchPhase::Began);
        EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
        const float dx = touches[1].position.x - touches[0].position.x;
        EXPECT_GT(std::abs(dx), 50) << line;
        EXPECT_EQ(dx < 0, std::string(line) == "swipe left");
        EXPECT_EQ(touches[1].position.y, touches[0].position.y);
    }
    EXPECT_TRUE(presses.empty());
}

TEST(TextBoardTest, ShowsTheDemoBoardAndPlaysItsHoles) {
    HeadlessDriver driver;
    useEnglishTexts(driver.engine());
    registerDemoBoardScene(driver.engine());
    ASSERT_TRUE(driver.loadScene(demoBoardSceneName));
    std::ostringstream out;
    TextFrontEnd front(driver.engine(), out);
    front.show();
    std::string screen = out.str();
    EXPECT_NE(screen.find("IA row 1"), std::string::npos);
    EXPECT_NE(screen.find("H  row 0"), std::string::npos);
    EXPECT_EQ(screen.find("TrouH"), std::string::npos) << "holes are not listed as buttons";
    // Holes take no number, so the first ordinary button gets 1.
    EXPECT_NE(screen.find("[1] Plateau suivant"), std::string::npos);

    std::vector<std::string> tapped;
    for (const char* name : {"TrouH03", "TrouIA17"})
        driver.find(name)->getComponent<Button>()->onClickHandlers.addListener(
            [&tapped, name] { tapped.push_back(name); });
    // A hole can be typed by its name in any case or by side, row and column: "ia 1 7" and "bot 1
    // 7" both mean TrouIA17. "h 2 0" taps neither of the two holes listened to.
    for (const char* line : {"trouh03", "ia 1 7", "bot 1 7", "h 2 0"})
        front.handleLine(line);
    // One frame delivers the taps of the four lines together, in the order typed.
    driver.frames(1);
    EXPECT_EQ(tapped, (std::vector<std::string>{"TrouH03", "TrouIA17", "TrouIA17"}));
}

// A hole typed when a finger could not touch it is answered, never met with silence.
TEST(TextMatchCommands, AHoleThatCannotBeTouchedNowSaysWhy) {
    HeadlessDriver driver;
    wireGame(driver.engine(), SEMAILLES_SOURCE_ASSETS, Device::recording());
    useEnglishTexts(driver.engine());
    // Both values are queued before the scene loads, so they are ready when the match draws who
    // starts.
    driver.random().queueInt(0);
    driver.random().queueInt(1); // the computer starts
    ASSERT_TRUE(driver.loadScene(match::kSceneJeu));
    std::ostringstream out;
    TextFrontEnd front{driver.engine(), out};
    // Runs no frame, so it returns just what handleLine prints at once. A refusal has to be
    // immediate, and an empty answer means the touch was accepted.
    auto answer = [&](const std::string& line) {
        out.str("");
        front.handleLine(line);
        return out.str();
    };
    driver.advance(1);
    // The opponent's hole gets its own answer, even though it is also not the player's turn.
    EXPECT_NE(answer("ia 1 7").find("That hole is your opponent's"), std::string::npos);
    EXPECT_NE(answer("h 1 7").find("Not now: wait for your turn."), std::string::npos);
    // Waits on the screen's own text for up to 30 s of virtual time, as the length of the
    // computer's move is not fixed here.
    ASSERT_TRUE(driver.advanceUntil([&] { return front.screen().find("Your move") != std::string::npos; }, 30));
    ASSERT_EQ(driver.press("BoutonPause"), PressResult::Pressed);
    EXPECT_NE(answer("h 1 7").find("A panel covers the board"), std::string::npos);
    ASSERT_EQ(driver.press("BoutonResume"), PressResult::Pressed);
    EXPECT_EQ(answer("h 1 7"), "") << "touched";
    // A match on this device has no chat, bought or not: the chat's commands are none of its own.
    driver.engine().settings().setString(progress::keys::chatPaye, "true");
    // The reply to a nonsense word serves as a model: with the word replaced by "chat hello", it
    // must match exactly what the chat command gets.
    const std::string unknown = answer("frobnicate");
    EXPECT_EQ(answer("chat hello"), unknown.substr(0, unknown.find("frobnicate")) + "chat hello\n> ");
    EXPECT_EQ(answer("help").find("chat-phrase"), std::string::npos);
}

} // namespace
} // namespace semailles::app
