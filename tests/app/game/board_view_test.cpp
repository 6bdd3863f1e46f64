/*
 * Checks the text drawing of the board and the reading of hole names typed by a player. Scenes are
 * built by hand in a headless engine, and the view finds holes, counts, names and totals through
 * object names, so those names are the contract under test. Rendering depends on the language
 * texts, which each drawing test sets up before loading its scene. The expected strings fix the
 * spacing as well as the content.
 */
#include "app/game/terminal/board_view.h"

#include "english_texts.h"
#include "frontend/lang/lang.h"
#include "frontend/lang/lang_state.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace platform;

TEST(HoleCommandTest, ReadsNamesAndCoordinates) {
    struct Case {
        const char* command;
        std::optional<std::string> hole;
    };
    // Names are read in any case and come back in their exact spelling. The three-word form needs
    // a side, a row of 0 or 1 and a column from 0 to 7, with nothing missing and nothing extra.
    const Case cases[] = {
        {"TrouH03", "TrouH03"},   {"trouia17", "TrouIA17"}, {"h 0 3", "TrouH03"},     {"IA 1 7", "TrouIA17"},
        {"humain 1 0", "TrouH10"}, {"bot 0 0", "TrouIA00"},  {"h 2 0", std::nullopt},   {"h 0 8", std::nullopt},
        {"h 0", std::nullopt},     {"h 0 3 4", std::nullopt}, {"x 0 3", std::nullopt},  {"TrouH18", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(holeInCommand(c.command), c.hole) << c.command;
}

TEST(HoleCommandTest, BoardObjectsAreKnownByName) {
    struct Case {
        const char* name;
        bool board;
    };
    // A known prefix must be followed by a valid row and column: TrouH28 fails on both digits and
    // THeme has none. Further text after them is allowed, as in TrouH03x.
    const Case cases[] = {{"TrouH03", true},  {"TrouH03x", true}, {"TrouIA17", true}, {"TIA15", true},
                          {"TH00", true},     {"TrouH", false},   {"TrouH28", false}, {"THeme", false},
                          {"TextHumain", false}, {"TIA", false}};
    for (const Case& c : cases) {
        HeadlessDriver driver;
        EXPECT_EQ(belongsToBoard(driver.engine().createObject(c.name)), c.board) << c.name;
    }
}

// A board of labelled holes, one with its label inside it, one whose label is hidden and
// one hole hidden.
TEST(BoardViewTest, ShowsEachHoleWithItsCount) {
    HeadlessDriver driver;
    useEnglishTexts(driver.engine());
    driver.engine().registry().add("Jeu", [](Scene& scene) {
        auto& root = scene.createObject("Plateau");
        for (const char* side : {"H", "IA"})
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 8; ++column) {
                    std::string rc = std::to_string(row) + std::to_string(column);
                    auto& hole = root.createChild(std::string("Trou") + side + rc);
                    // Counts run from 0 to 15 on each side, so a swapped row or column shows up.
                    // The bold tags must not reach the drawing.
                    std::string count = "<b>" + std::to_string(row * 8 + column) + "</b>";
                    if (std::string(side) == "H" && rc == "05") {
                        // The label is found inside the hole whatever its name. 42 differs from
                        // the 5 this hole would otherwise hold, which proves that the nested text
                        // was read.
                        hole.createChild("Compte").addComponent<Text>("<b>42</b>");
                        continue;
                    }
                    auto& label = root.createChild(std::string(std::string(side) == "H" ? "TH" : "TIA") + rc);
                    label.addComponent<Text>(count);
                    // A hidden label leaves the hole drawn with a question mark, since its count
                    // cannot be read.
                    if (std::string(side) == "IA" && rc == "12") label.setActive(false);
                    // A hidden hole is drawn as a dot even though its label stays active.
                    if (std::string(side) == "IA" && rc == "00") hole.setActive(false);
                }
    });
    ASSERT_TRUE(driver.loadScene("Jeu"));
    std::string board = renderBoard(driver.engine());
    // The top side reads right to left: its column 7 stands over the bottom side's column 0.
    EXPECT_NE(board.find("IA row 1  [ 15] [ 14] [ 13] [ 12] [ 11] [  ?] [  9] [  8]"), std::string::npos) << board;
    EXPECT_NE(board.find("IA row 0  [  7] [  6] [  5] [  4] [  3] [  2] [  1] [  .]"), std::string::npos) << board;
    EXPECT_NE(board.find("H  row 0  [  0] [  1] [  2] [  3] [  4] [ 42] [  6] [  7]"), std::string::npos) << board;
    EXPECT_LT(board.find("IA row 0"), board.find("H  row 0"));

    // In the player's language, the grid still lines up: a wide character takes two columns.
    driver.engine().state<frontend::LangState>().langueChoisie = "Japanese";
    // The chosen language takes effect in the texts at this reload, so it has to come before the
    // second drawing.
    frontend::Lang::reload(driver.engine());
    board = renderBoard(driver.engine());
    // 段 fills two columns, so two spaces follow it where "row" has one: 2 + 2 equals 3 + 1.
    EXPECT_NE(board.find("  IA 段  1  [ 15]"), std::string::npos) << board;
    EXPECT_NE(board.find("  H  列         0     1"), std::string::npos) << board;
}

// Each side's name and total beside its half: the top side's above the board, the bottom's
// below; a total without a name still says whose it is, and no total gives no line.
TEST(BoardViewTest, ShowsEachSideTotalBesideItsHalf) {
    struct Case {
        const char* topName;
        const char* topTotal;
        const char* bottomName;
        const char* bottomTotal;
        const char* firstLine;
        const char* lastLine;
    };
    const Case cases[] = {
        {"Mara", "<b>36</b>", "Player 1", "28", "  Mara — seeds: 36", "  Player 1 — seeds: 28"},
        {"", "1", "Ana", "", "  Top player — seeds: 1", "  H  col        0     1     2     3     4     5     6     7"},
    };
    for (const Case& c : cases) {
        HeadlessDriver driver;
        useEnglishTexts(driver.engine());
        driver.engine().registry().add("Jeu", [&c](Scene& scene) {
            auto& root = scene.createObject("Interface");
            // One hole is enough to count as a board; without it nothing would be drawn, totals
            // included.
            root.createChild("TrouH00");
            root.createChild("TextIa").addComponent<Text>(c.topName);
            root.createChild("NbPionHautIaText").addComponent<Text>(c.topTotal);
            root.createChild("TextHumain").addComponent<Text>(c.bottomName);
            root.createChild("NbPionHumainText").addComponent<Text>(c.bottomTotal);
        });
        ASSERT_TRUE(driver.loadScene("Jeu"));
        const std::string board = renderBoard(driver.engine());
        // The drawing ends with a newline, so the search starts one character before it to find
        // the break that precedes the last line. The piece cut out keeps its own newline, hence
        // the one added in the comparison below.
        const std::string last = board.substr(board.rfind('\n', board.size() - 2) + 1);
        EXPECT_EQ(board.substr(0, board.find('\n')), c.firstLine) << board;
        EXPECT_EQ(last, std::string(c.lastLine) + "\n") << board;
        // The name alone decides here: the objects created for this check carry no text.
        for (const char* name : {"TextIa", "NbPionHautIaText", "NbPionBasIaText", "TextHumain", "NbPionHumainText"})
            EXPECT_TRUE(isSideTotal(driver.engine().createObject(name))) << name;
    }
}

TEST(BoardViewTest, NothingWithoutHoles) {
    HeadlessDriver driver;
    // An object in the scene is not enough; with no hole among them the result is an empty string,
    // not an empty grid.
    driver.engine().createObject("Menu");
    EXPECT_EQ(renderBoard(driver.engine()), "");
}

} // namespace
} // namespace semailles::app
