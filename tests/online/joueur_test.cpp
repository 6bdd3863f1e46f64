/*
 * Checks how a player profile becomes JSON text and back, and how a new profile is built from
 * arguments and the settings store. joueurFromJson gives an empty result when it refuses the text,
 * so the tests check for that before reading fields.
 */
#include "online/joueur.h"

#include "platform/settings/memory_settings_store.h"
#include "progress/settings_keys.h"

#include <gtest/gtest.h>

namespace semailles::online {
namespace {

TEST(Joueur, JsonKeepsFieldOrderAndRoundTrips) {
    Joueur j{"zoé", "m_1", "z@x.fr", 3, 1, "a+b", "id", "tok", 500, 120};
    std::string text = toJson(j);
    // The comparison is on the exact text, so key order, the lack of spaces and the unescaped é
    // all count.
    EXPECT_EQ(text, R"({"pseudo":"zoé","mdp":"m_1","adressemail":"z@x.fr","victoire":3,"defaite":1,)"
                    R"("listeAmi":"a+b","idonesignal":"id","pushtoken":"tok","scoreTotal":500,"meilleurScore":120})");
    EXPECT_EQ(joueurFromJson(text), j);
}

TEST(Joueur, MissingMembersKeepDefaultsAndWrongTypesAreRefused) {
    // A null member is treated like a missing one: listeAmi keeps its empty default.
    auto partial = joueurFromJson(R"({"pseudo":"p","victoire":2,"listeAmi":null})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->pseudo, "p");
    EXPECT_EQ(partial->victoire, 2);
    EXPECT_EQ(partial->listeAmi, "");
    EXPECT_EQ(partial->meilleurScore, 0);
    EXPECT_FALSE(joueurFromJson(R"({"victoire":"deux"})"));
    // This is 2^32, which does not fit in 32 bits; it must be refused, not wrapped to 0.
    EXPECT_FALSE(joueurFromJson(R"({"victoire":4294967296})"));
    EXPECT_FALSE(joueurFromJson("[]"));
    EXPECT_FALSE(joueurFromJson("not json"));
}

TEST(Joueur, ANewProfileTakesItsCountersAndPushIdsFromTheStoredSettings) {
    platform::MemorySettingsStore settings;
    settings.setInt(progress::keys::nombreVictoire, 9);
    settings.setInt(progress::keys::nombreDefaite, 4);
    settings.setString(progress::keys::idOneSignalJoueur, "id-1");
    // The two 100s are ignored in favour of the stored 9 and 4. The push id is stored but its
    // token is not, so both fields stay empty.
    Joueur j = construireJoueur(settings, "p", "m", "e@x", 100, 100, "a+b", 50, 20);
    EXPECT_EQ(j, (Joueur{"p", "m", "e@x", 9, 4, "a+b", "", "", 50, 20}));
    settings.setString(progress::keys::pushTokenOneSignalJoueur, "tok");
    j = construireJoueur(settings, "p", "m", "e@x", 0, 0, "", 0, 0);
    EXPECT_EQ(j.idonesignal, "id-1");
    EXPECT_EQ(j.pushtoken, "tok");
}

} // namespace
} // namespace semailles::online
