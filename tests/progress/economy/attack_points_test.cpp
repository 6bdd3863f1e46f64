// Attack points come back period by period, read from the stored start time on a fixed clock.
#include "platform/settings/memory_settings_store.h"
#include "progress/economy/attack_points.h"
#include "progress/economy/date_time_text.h"
#include "progress/economy/time_span.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace semailles::progress {
namespace {

namespace keys = progress::keys;
using platform::LocalDateTime;

// Checks how attack points grow back by running AttackPoints on an in-memory settings store and
// reading the same keys afterwards. The period lives wholly in that store as a running flag, a
// start time in text and a length in hours, beside the points themselves. The present is passed in
// as this constant, so the results do not depend on the machine's clock. Later tests cover the
// daily videos and the span and date texts.
constexpr LocalDateTime kNow{{2026, 12, 23}, 12, 0, 0};

// Counts in minutes since midnight and moves whole days until the total lies within 0 to 1439.
// Three days and five hours before kNow is 720 - 4620 = -3900; three borrowed days make it 420, so
// 20 December at 07:00. The month stays as given, so a span must not leave it.
LocalDateTime minutesBefore(const LocalDateTime& at, long long minutes) {
    // Days back (or ahead, for a negative count) through the month, then the time of day: enough for the
    // spans these tests use.
    long long total = at.hour * 60LL + at.minute - minutes;
    int day = at.date.day;
    while (total < 0) {
        total += 24 * 60;
        --day;
    }
    while (total >= 24 * 60) {
        total -= 24 * 60;
        ++day;
    }
    return {{at.date.year, at.date.month, day},
            static_cast<int>(total / 60),
            static_cast<int>(total % 60),
            at.second};
}

struct Regeneration {
    // Also serves as the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* what;
    int points;
    std::optional<long long> startedMinutesAgo; // none: no period runs
    // In hours; not stored, and so without effect, when no period runs.
    float dureeAttente;
    int pointsAfter;
    // Its points are set when the step gained some and empty otherwise. The remaining time is
    // compared as exact text, so "2h 0m" and "2h 00m" are different results.
    RegenerationShown shown;
    bool periodRunsAfter;
};

class RegenerationTest : public ::testing::TestWithParam<Regeneration> {};

TEST_P(RegenerationTest, OneStepOnTheHub) {
    const auto& c = GetParam();
    platform::MemorySettingsStore settings;
    settings.setInt(keys::kpa, c.points);
    if (c.startedMinutesAgo) {
        settings.setString(keys::iSProchainKpaEncours, "yes");
        settings.setString(keys::DateDebut, dateTimeText(minutesBefore(kNow, *c.startedMinutesAgo)));
        settings.setFloat(keys::dureeAttente, c.dureeAttente);
    }
    const auto shown = AttackPoints(settings).regenerate(kNow);
    EXPECT_EQ(settings.getInt(keys::kpa), c.pointsAfter);
    EXPECT_EQ(shown.points, c.shown.points);
    EXPECT_EQ(shown.remaining, c.shown.remaining);
    // The flag and the start time appear and vanish together. A gain removes both, leaving a later
    // call to start the next period.
    EXPECT_EQ(settings.hasKey(keys::iSProchainKpaEncours), c.periodRunsAfter);
    EXPECT_EQ(settings.hasKey(keys::DateDebut), c.periodRunsAfter);
    if (shown.points) {
        EXPECT_EQ(settings.getFloat(keys::dureeAttente), 2.0f) << "a gain restores a full period";
    }
}

// A finished period gives one point, and each further full two hours another, up to five in all.
// After 190 minutes, 120 finish the period and the other 70 are too few for a second point. After
// 660 minutes five points are due, but a player holding one gets four.
INSTANTIATE_TEST_SUITE_P(
    Spans, RegenerationTest,
    ::testing::Values(
        Regeneration{"FourPointsPeriodEndedFortyMinutesAgo", 4, 160, 2, 5, {5, "2h 0m"}, false},
        Regeneration{"TwoPointsPeriodEndedFiveHoursAgo", 2, 7 * 60, 2, 5, {5, "2h 0m"}, false},
        Regeneration{"OnePointPeriodEndedNineHoursAgoIsCappedAtFive", 1, 11 * 60, 2, 5, {5, "2h 0m"}, false},
        Regeneration{"EndedOneHourTenAgoGivesOne", 1, 190, 2, 2, {2, "2h 0m"}, false},
        Regeneration{"EndingThisVeryMinute", 3, 120, 2, 4, {4, "2h 00m"}, false},
        Regeneration{"HalfAnHourIntoThePeriod", 3, 30, 2, 3, {std::nullopt, "1h 30m"}, true},
        Regeneration{"FiveMinutesLeft", 3, 115, 2, 3, {std::nullopt, "0h 5m"}, true},
        Regeneration{"ShortenedByVideosToThePast", 0, 60, 0.5f, 1, {1, "2h 0m"}, false},
        Regeneration{"FullPointsRunNothing", 5, 600, 2, 5, {}, true},
        Regeneration{"NoPeriodStartsOne", 2, std::nullopt, 0, 2, {std::nullopt, "2h 00m"}, true},
        // Whole days of absence count, not only the hours part of the span.
        Regeneration{"ADayAndHalfAnHourAwayFillsThePoints", 3, 24 * 60 + 30 + 120, 2, 5, {5, "2h 0m"}, false},
        Regeneration{"FromNoneThreeDaysFiveHoursAwayFillsThePoints", 0, (3 * 24 + 5) * 60, 2, 5, {5, "2h 0m"}, false},
        Regeneration{"FromNoneTwoDaysHalfAnHourAwayFillsThePoints", 0, 2 * 24 * 60 + 30, 2, 5, {5, "2h 0m"}, false},
        Regeneration{"FromNoneNineHoursAwayGivesFour", 0, 9 * 60, 2, 4, {4, "2h 0m"}, false},
        Regeneration{"FromNoneFourHoursAndAMinuteAwayGivesTwo", 0, 4 * 60 + 1, 2, 2, {2, "2h 0m"}, false},
        Regeneration{"FromNoneJustUnderFourHoursAwayGivesOne", 0, 4 * 60 - 1, 2, 1, {1, "2h 0m"}, false},
        // A start in the future (the clock set back by a day): the period starts again from now.
        Regeneration{"AStartADayAheadStartsThePeriodAgain", 2, -24 * 60, 2, 2, {std::nullopt, "2h 00m"}, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(AttackPointsTest, ANewPeriodStartsNowAtTwoHours) {
    platform::MemorySettingsStore settings;
    settings.setInt(keys::kpa, 1);
    AttackPoints(settings).regenerate(kNow);
    EXPECT_EQ(settings.getString(keys::iSProchainKpaEncours), "yes");
    EXPECT_EQ(settings.getString(keys::DateDebut), "23/12/2026 12:00:00");
    EXPECT_EQ(settings.getFloat(keys::dureeAttente), 2.0f);
}

// A missing points key differs from a stored zero: the rows above that start at 0 do gain points,
// while here neither key may be created.
TEST(AttackPointsTest, NothingRunsBeforeThePlayerHasAnyPoints) {
    platform::MemorySettingsStore settings;
    EXPECT_EQ(AttackPoints(settings).regenerate(kNow), RegenerationShown{});
    EXPECT_FALSE(settings.hasKey(keys::iSProchainKpaEncours));
    EXPECT_FALSE(settings.hasKey(keys::kpa));
}

TEST(AttackPointsTest, AnUnreadableStartTimeStartsThePeriodAgain) {
    platform::MemorySettingsStore settings;
    settings.setInt(keys::kpa, 1);
    settings.setString(keys::iSProchainKpaEncours, "yes");
    // Neither this date nor this hour exists, so no elapsed time can be worked out and no point is
    // granted.
    settings.setString(keys::DateDebut, "31/02/2026 25:00:00");
    settings.setFloat(keys::dureeAttente, 2);
    EXPECT_EQ(AttackPoints(settings).regenerate(kNow).remaining, "2h 00m");
    EXPECT_EQ(settings.getString(keys::DateDebut), "23/12/2026 12:00:00");
    EXPECT_EQ(settings.getInt(keys::kpa), 1);
}

TEST(AttackPointsTest, ThreeTimeVideosLeaveHalfAnHour) {
    platform::MemorySettingsStore settings;
    settings.setInt(keys::kpa, 2);
    AttackPoints points(settings);
    // Starts the period with its 2.0 hours stored; the three videos then take off 1.5 in total.
    points.regenerate(kNow);
    for (int video = 0; video < 3; ++video)
        points.shortenPeriod();
    EXPECT_EQ(settings.getFloat(keys::dureeAttente), 0.5f);
}

TEST(AttackPointsTest, TheDailyVideosComeBackOnANewDayOnly) {
    platform::MemorySettingsStore settings;
    settings.setInt(keys::kpa, 1);
    AttackPoints points(settings);
    points.renewDailyVideos({2026, 12, 23});
    EXPECT_EQ(settings.getInt(keys::videoparjour), 6);
    for (int used = 1; used <= 6; ++used)
        EXPECT_EQ(points.useTimeVideo(), TimeVideoAnswer::Allowed) << used;
    EXPECT_EQ(points.useTimeVideo(), TimeVideoAnswer::NoVideoLeft);
    points.renewDailyVideos({2026, 12, 23});
    EXPECT_EQ(settings.getInt(keys::videoparjour), 0) << "the same day keeps what was used";
    points.renewDailyVideos({2026, 12, 24});
    EXPECT_EQ(settings.getInt(keys::videoparjour), 6);
    EXPECT_EQ(settings.getString(keys::dateDuJourVideoPub), "24/12/2026");
    // Six videos are left at this point, so the refusal comes from the full points and must not
    // lower the count.
    settings.setInt(keys::kpa, 5);
    EXPECT_EQ(points.useTimeVideo(), TimeVideoAnswer::PointsFull);
    EXPECT_EQ(settings.getInt(keys::videoparjour), 6) << "no video is used while the points are full";
}

TEST(AttackPointsTest, NegativePointsReadBackAsNone) {
    platform::MemorySettingsStore settings;
    settings.setInt(keys::kpa, -3);
    AttackPoints(settings).clampToZero();
    EXPECT_EQ(settings.getInt(keys::kpa), 0);
}

TEST(TimeSpanTest, TextFormAndComponents) {
    struct Case {
        long long seconds;
        const char* text;
        int hours, minutes;
    };
    // Hours and minutes are what is left after the larger units, cut toward zero and carrying the
    // span's sign. 95400 seconds are one day and 9000 seconds, so hours() is 2, not 26. For -30
    // seconds both are 0 and the sign shows in the text alone.
    for (const Case& c :
         {Case{2400, "00:40:00", 0, 40}, Case{-4800, "-01:20:00", -1, -20}, Case{-30, "-00:00:30", 0, 0},
          Case{93600 + 1800, "1.02:30:00", 2, 30}, Case{-86400 - 60, "-1.00:01:00", 0, -1}}) {
        const TimeSpan span{c.seconds};
        EXPECT_EQ(span.text(), c.text);
        EXPECT_EQ(span.hours(), c.hours) << c.text;
        EXPECT_EQ(span.minutes(), c.minutes) << c.text;
    }
}

TEST(DateTimeTextTest, ReadsBackWhatItWritesAndRefusesTheRest) {
    const LocalDateTime at{{2026, 1, 5}, 9, 7, 3};
    EXPECT_EQ(dateTimeText(at), "5/1/2026 09:07:03");
    EXPECT_EQ(parseDateTimeText(dateTimeText(at)), at);
    // Covers missing parts, a thirteenth month, text after a complete value, and letters in place
    // of numbers.
    for (const char* bad :
         {"", "5/1/2026", "5/1/2026 09:07", "5/13/2026 09:07:03", "5/1/2026 09:07:03 x", "a/b/c d:e:f"})
        EXPECT_FALSE(parseDateTimeText(bad)) << bad;
}

} // namespace
} // namespace semailles::progress
