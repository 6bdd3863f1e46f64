/*
 * Checks the parser that turns one line of a script into a typed command. parseScriptLine gives
 * back an optional command, a variant whose expected kind the tests take out with std::get, and an
 * error text. The first test compares the fields read from accepted lines; the second covers lines
 * that do nothing and lines that are refused. No engine is run, as parsing needs just the text.
 */
#include "app/game/script/script_command.h"

#include <gtest/gtest.h>

namespace semailles::app {
namespace {

using namespace command;

TEST(ScriptCommandTest, ReadsNamesWithSpacesAndTimeouts) {
    // The result stays in a local because screen below refers into it. A trailing "within 10" is
    // cut off as the timeout, and what stands before it is the name, spaces included.
    auto until = parseScriptLine("until screen Main Menu within 10");
    ASSERT_TRUE(until.command);
    const auto& screen = std::get<UntilScreen>(*until.command);
    EXPECT_EQ(screen.name, "Main Menu");
    EXPECT_EQ(screen.within, 10);
    EXPECT_EQ(std::get<UntilScreen>(*parseScriptLine("until screen Map").command).within, kDefaultWithin);
    // The first word is the object's name and the rest, up to "within", is the text awaited. The
    // timeout may be a fraction.
    const auto text =
        std::get<UntilText>(*parseScriptLine("until text TextCompteur 24/24 within 0.5").command);
    EXPECT_EQ(text.name, "TextCompteur");
    EXPECT_EQ(text.text, "24/24");
    EXPECT_EQ(std::get<Hole>(*parseScriptLine("hole IA17").command).name, "TrouIA17");
    EXPECT_EQ(std::get<Type>(*parseScriptLine("type Pseudo Ada Lovelace").command).text, "Ada Lovelace");
    const auto set = std::get<Set>(*parseScriptLine("set kpâ int 5").command);
    EXPECT_EQ(set.key, "kpâ");
    EXPECT_EQ(set.type, ValueType::Int);
    EXPECT_EQ(std::get<Setting>(*parseScriptLine("setting Gué de Kisoko4").command).key, "Gué de Kisoko4");
    EXPECT_TRUE(std::get<Swipe>(*parseScriptLine("swipe left").command).left);
    EXPECT_FALSE(std::get<Swipe>(*parseScriptLine("swipe right").command).left);
    EXPECT_EQ(std::get<Picture>(*parseScriptLine("picture ImagePlateau").command).name, "ImagePlateau");
    const auto enabled = std::get<UntilEnabled>(*parseScriptLine("until enabled Drapeau4 within 30").command);
    EXPECT_EQ(enabled.name, "Drapeau4");
    EXPECT_EQ(enabled.within, 30);
    EXPECT_EQ(std::get<PrintText>(*parseScriptLine("text TextScoreRouge").command).name, "TextScoreRouge");
    const auto deep = std::get<Autoplay>(*parseScriptLine("autoplay depth 8").command);
    EXPECT_TRUE(deep.on);
    EXPECT_EQ(deep.depth, 8);
    // Depth 0 means that no depth was asked for. A typed "autoplay depth 0" is refused below, so
    // the two cannot be confused.
    EXPECT_EQ(std::get<Autoplay>(*parseScriptLine("autoplay on").command).depth, 0);
}

TEST(ScriptCommandTest, SkipsBlanksAndCommentsAndRefusesTheRest) {
    // Neither a command nor an error: the caller can pass over such a line without reporting it.
    for (const char* quiet : {"", "   ", "# a comment"}) {
        auto line = parseScriptLine(quiet);
        EXPECT_FALSE(line.command) << quiet;
        EXPECT_EQ(line.error, "") << quiet;
    }
    // Missing words, extra words, values of the wrong type and numbers with trailing letters are
    // errors. Depths 0 and 11 are refused.
    for (const char* bad : {"jump",
                            "press",
                            "hole Z9",
                            "wait soon",
                            "wait -1",
                            "until screen",
                            "until nothing X",
                            "until screen Map within ever",
                            "set k int 1.5",
                            "set k float x",
                            "set k bool 1",
                            "autoplay maybe",
                            "setting",
                            "back now",
                            "swipe",
                            "swipe up",
                            "picture",
                            "text",
                            "until enabled",
                            "autoplay depth",
                            "autoplay depth 0",
                            "autoplay depth 11",
                            "autoplay depth 8x",
                            "autoplay deep 8"})
        EXPECT_NE(parseScriptLine(bad).error, "") << bad;
}

} // namespace
} // namespace semailles::app
