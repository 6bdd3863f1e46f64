/*
 * Checks how a language table is built from JSON text, how it answers lookups, and how a number is
 * put into a text. Parsing fails at two levels: text that is not a JSON array yields no table,
 * while a bad element inside a valid array is only skipped and counted. A lookup never fails,
 * since a missing key returns itself.
 */
#include "frontend/lang/lang_table.h"

#include <gtest/gtest.h>

#include <tuple>

namespace semailles::frontend {
namespace {

// A refused text is reported and replaced by an empty table, so the rest of the test can run
// without reading an empty optional.
LangTable parsed(std::string_view text) {
    auto table = LangTable::parse(text);
    EXPECT_TRUE(table.has_value()) << text;
    return table.value_or(LangTable{});
}

TEST(LangTable, FirstOccurrenceOfAKeyWins) {
    const auto table = parsed(R"([["game.yes", "Oui"], ["game.non", "Non"], ["game.yes", "Ouais"]])");
    EXPECT_EQ(table.Get("game.yes"), "Oui");
    // Three elements but two distinct keys: the later "Ouais" is dropped, not added.
    EXPECT_EQ(table.size(), 2u);
}

TEST(WithNumber, ReplacesEveryMarkAndNothingElse) {
    // Covers a repeated mark, where "{0}{0}" with 3 gives "33", and near misses such as "{1}" or a
    // lone brace, which must stay untouched.
    const std::vector<std::tuple<std::string, long, std::string>> cases = {
        {"Try again in {0} s.", 16, "Try again in 16 s."},
        {"{0}{0}", 3, "33"},
        {"{0} \u79d2", 900, "900 \u79d2"},
        {"no mark {1} {", 5, "no mark {1} {"},
        {"{0}", 0, "0"},
    };
    for (const auto& [text, number, expected] : cases)
        EXPECT_EQ(withNumber(text, number), expected) << text;
}

TEST(LangTable, MissingKeyShowsTheKeyItself) {
    const auto table = parsed(R"([["game.yes", "Yes"]])");
    EXPECT_EQ(table.Get("game.map.zone"), "game.map.zone");
    EXPECT_FALSE(table.contains("game.map.zone"));
}

TEST(LangTable, BothFormsOfLineBreakBecomeLineBreaks) {
    // The JSON escape, and a backslash-n kept as two characters in the decoded text.
    const auto table = parsed(R"([["a", "one\ntwo"], ["b", "one\\ntwo"], ["c", "ends with \\"]])");
    EXPECT_EQ(table.Get("a"), "one\ntwo");
    // In the raw string the doubled backslash decodes to one backslash followed by n, and the
    // table then turns that pair into a line break.
    EXPECT_EQ(table.Get("b"), "one\ntwo");
    // A final backslash has no n after it, so it stays as it is.
    EXPECT_EQ(table.Get("c"), "ends with \\");
}

TEST(LangTable, ExtraStringsAfterTheTextAreIgnored) {
    const auto table = parsed(R"([["game.yes", "Yes", "a note for translators", "another"]])");
    EXPECT_EQ(table.Get("game.yes"), "Yes");
    EXPECT_EQ(table.skippedElements(), 0u);
}

TEST(LangTable, ElementsThatAreNotPairsOfStringsAreSkippedAndCounted) {
    const auto table = parsed(R"([
        ["game.yes", "Yes"],
        ["game.lonely"],
        "game.bare",
        ["game.number", 3],
        [4, "four"],
        {"game.object": "text"},
        null,
        ["game.non", "No"]
    ])");
    // Of the eight elements two are kept, hence six skipped below. The keys come back sorted, not
    // in file order.
    EXPECT_EQ(table.keys(), (std::vector<std::string>{"game.non", "game.yes"}));
    EXPECT_EQ(table.skippedElements(), 6u);
}

TEST(LangTable, TextsKeepUnicodeAsWritten) {
    const auto table = parsed(R"([["game.yes", "はい"], ["game.non", "Нет"], ["game.x", "\u00e9t\u00e9"]])");
    EXPECT_EQ(table.Get("game.yes"), "はい");
    EXPECT_EQ(table.Get("game.non"), "Нет");
    EXPECT_EQ(table.Get("game.x"), "été");
}

TEST(LangTable, TextThatIsNotAJsonArrayIsRefused) {
    // One fault spoils the whole text, even around good entries: here an unclosed array, and bytes
    // that are not valid UTF-8.
    for (const char* text : {"", "   ", "{\"game.yes\": \"Yes\"}", "[[\"game.yes\", \"Yes\"]", "\"game.yes\"",
                             "[[\"game.yes\", \"\xff\xfe\"]]", "not json at all"})
        EXPECT_FALSE(LangTable::parse(text).has_value()) << text;
}

TEST(LangTable, AnEmptyArrayIsAnEmptyTable) {
    // Unlike an empty text, which is refused, this is a valid table that happens to hold nothing.
    const auto table = parsed("[]");
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.Get("game.yes"), "game.yes");
}

} // namespace
} // namespace semailles::frontend
