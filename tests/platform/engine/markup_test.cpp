/*
 * Checks that text with bold tags is split into plain and bold runs, and that plainText drops the
 * tags.
 */
#include "platform/engine/ui/markup.h"

#include <gtest/gtest.h>

namespace semailles::platform {
namespace {

TEST(MarkupTest, SplitsBoldRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Opening tags do not nest: in the row with two of them the first close already ends bold, so
    // y is plain. A stray close vanishes but still splits the run.
    const Case cases[] = {
        {"<b>12</b>", {{"12", true}}},
        {"Score <b>3</b> pts", {{"Score ", false}, {"3", true}, {" pts", false}}},
        {"<b> Ana </b>", {{" Ana ", true}}},
        {"a < b > c", {{"a < b > c", false}}},
        {"<b>x", {{"x", true}}},            // never closed
        {"x</b>y", {{"x", false}, {"y", false}}}, // stray close
        {"<b><b>x</b>y</b>z", {{"x", true}, {"y", true}, {"z", false}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseMarkup(c.text), c.runs) << c.text;
    EXPECT_EQ(plainText("<b>Пусто</b> 空"), "Пусто 空");
}

} // namespace
} // namespace semailles::platform
