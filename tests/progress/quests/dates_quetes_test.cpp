#include "progress/quests/dates_quetes.h"

#include <gtest/gtest.h>

namespace semailles::progress {
namespace {

TEST(DatesQuetes, WrittenWithoutLeadingZerosAndReadBack) {
    EXPECT_EQ(texteDate({2026, 4, 3}), "3/4/2026");
    EXPECT_EQ(texteDate({2026, 12, 17}), "17/12/2026");
    EXPECT_EQ(lireDate("03/04/2026"), (platform::CalendarDate{2026, 4, 3}));
    for (const char* bad : {"", "3/4", "3/4/2026/1", "a/4/2026", "3//2026", "3/4/2026 "})
        EXPECT_FALSE(lireDate(bad)) << bad;
}

TEST(DatesQuetes, TheOlderOfTwoEndDates) {
    struct Case {
        const char *a, *b, *older;
    };
    const Case cases[] = {
        {"3/4/2026", "5/3/2026", "5/3/2026"}, // March before April
        {"5/3/2026", "3/4/2026", "5/3/2026"},
        {"2/3/2026", "9/3/2026", "2/3/2026"},     // same month: the smaller day
        {"28/12/2026", "2/1/2027", "28/12/2026"}, // the year counts: December before the next January
        {"2/1/2027", "28/12/2026", "28/12/2026"},
        {"4/4/2026", "4/4/2026", "4/4/2026"},
        {"", "4/4/2026", "4/4/2026"}, // an empty date loses
        {"4/4/2026", "", "4/4/2026"},
        {"", "", ""},
        {"garbage", "4/4/2026", "garbage"}, // a text that is no date is refilled first
    };
    for (const Case& c : cases)
        EXPECT_EQ(plusAncienne(c.a, c.b), c.older) << c.a << " " << c.b;
}

} // namespace
} // namespace semailles::progress
