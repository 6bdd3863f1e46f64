#include "online/joueur.h"

#include <gtest/gtest.h>

namespace semailles::online {
namespace {

TEST(Joueur, JsonKeepsFieldOrderAndRoundTrips) {
    Joueur j{"zoé", "m_1", "z@x.fr", 3, 1, "a+b", "id", "tok", 500, 120};
    std::string text = toJson(j);
    EXPECT_EQ(text, R"({"pseudo":"zoé","mdp":"m_1","adressemail":"z@x.fr","victoire":3,"defaite":1,)"
                    R"("listeAmi":"a+b","idonesignal":"id","pushtoken":"tok","scoreTotal":500,"meilleurScore":120})");
    EXPECT_EQ(joueurFromJson(text), j);
}

TEST(Joueur, MissingMembersKeepDefaultsAndWrongTypesAreRefused) {
    auto partial = joueurFromJson(R"({"pseudo":"p","victoire":2,"listeAmi":null})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->pseudo, "p");
    EXPECT_EQ(partial->victoire, 2);
    EXPECT_EQ(partial->listeAmi, "");
    EXPECT_EQ(partial->meilleurScore, 0);
    EXPECT_FALSE(joueurFromJson(R"({"victoire":"deux"})"));
    EXPECT_FALSE(joueurFromJson(R"({"victoire":4294967296})"));
    EXPECT_FALSE(joueurFromJson("[]"));
    EXPECT_FALSE(joueurFromJson("not json"));
}

} // namespace
} // namespace semailles::online
