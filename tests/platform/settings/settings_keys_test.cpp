/*
 * Pins the exact text of the settings keys, since stored values are found by these bytes and a
 * changed key would lose them.
 */
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace semailles::progress {
namespace {

TEST(SettingsKeys, AccentedKeysAreUtf8) {
    EXPECT_EQ(keys::kpa, "kp\xC3\xA2");
    EXPECT_NE(keys::kpa, "kpa");
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // of "bre" is one.
    EXPECT_EQ(keys::plateauBoisZebre, "bois z\xC3\xA8"
                                      "bre");
    EXPECT_EQ(keys::plateauMurFissure, "mur fissur\xC3\xA9");
}

TEST(SettingsKeys, ThirteenDistinctBoardNames) {
    // A set drops duplicates, so a size of 13 also proves the names distinct.
    std::set<std::string_view> names(keys::boardNames.begin(), keys::boardNames.end());
    EXPECT_EQ(names.size(), 13u);
    EXPECT_TRUE(names.contains("default"));
    EXPECT_TRUE(names.contains("bois losange"));
    EXPECT_TRUE(names.contains("écotille"));
}

TEST(SettingsKeys, QuestProgressAndZoneKeys) {
    EXPECT_EQ(keys::questProgress(1), "q1");
    EXPECT_EQ(keys::questProgress(26), "q26");
    // The first and last quest numbers, which give the keys q1 and q26.
    EXPECT_EQ(keys::questProgressNumbers.front(), 1);
    EXPECT_EQ(keys::questProgressNumbers.back(), 26);
    EXPECT_EQ(keys::zoneCelebration("Tombouctou", 7), "Tombouctou7");
    EXPECT_EQ(keys::zoneCelebration("Zone", 32), "Zone32");
}

TEST(SettingsKeys, KeysWithNamesThatCannotBeIdentifiers) {
    EXPECT_EQ(keys::boss3ePaye, "3eBossPaye");
    EXPECT_EQ(keys::boss4ePaye, "4eBossPaye");
    EXPECT_EQ(keys::give250, "250give");
    EXPECT_EQ(keys::give1000, "1000give");
}

} // namespace
} // namespace semailles::progress
