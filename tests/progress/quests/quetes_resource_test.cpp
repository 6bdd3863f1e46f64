// The "quetes" resource shipped with the game, and how the list and the file are read.
#include "progress/quests/quete_json.h"
#include "quest_fixture.h"

#include <gtest/gtest.h>

namespace semailles::progress {
namespace {

TEST(QuetesResource, TheShippedListHoldsTheTwentySixQuestsWithTargetsMatchingTheirRules) {
    auto text = testing::shippedQuetes();
    ASSERT_TRUE(text);
    auto liste = quetesDeLaRessource(*text);
    ASSERT_TRUE(liste);
    // The targets stand in id order: quest 0 needs 1000, quest 1 needs 100, and so on to quest 25,
    // which needs 2. A new or moved quest in the resource needs the same change here.
    const int seuils[] = {1000, 100, 3, 1,  3,  3,  1, 3, 5,  10, 5, 10, 10,
                          60,   60,  2, 15, 15, 10, 1, 1, 10, 1,  1, 1,  2};
    for (int id = 0; id < 26; ++id) {
        const Quete& q = (*liste)[static_cast<std::size_t>(id)];
        EXPECT_EQ(q.cleTexte, "game.quete.description" + std::to_string(id));
        EXPECT_EQ(q.nbMax, seuils[id]) << id;
        EXPECT_GE(q.nbOrGagne, 100) << id;
        EXPECT_LE(q.nbOrGagne, 500) << id;
    }
}

TEST(QuetesResource, NumbersMayBeDigitStringsAndFlagsAnyCase) {
    // All 26 quests are built, since a shorter list would be refused for its length and hide what
    // is tested. nbMax stays a plain number beside the digit strings, so both forms may be mixed
    // in one quest.
    std::string text = "[";
    for (int id = 0; id < 26; ++id)
        text +=
            std::string(id ? "," : "") + R"({"id":")" + std::to_string(id) +
            R"(","cleTexte":"k","nbOrGagne":"150","isEncours":"FALSE","realise":"False","nbMax":3,"nbFait":"0"})";
    text += "]";
    auto liste = quetesDeLaRessource(text);
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->at(25).id, 25);
    EXPECT_EQ(liste->at(3).nbOrGagne, 150);
}

TEST(QuetesResource, AListThatIsNotTheTwentySixFreshQuestsInOrderIsRefused) {
    auto good = *testing::shippedQuetes();
    // Changes the first match only. If the text is not found, replace throws, so a change in the
    // layout of the resource fails the test instead of leaving the list intact.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Quest 3 becomes a second 4, which breaks the order while the count stays at 26.
    EXPECT_FALSE(quetesDeLaRessource(replaced(R"("id": 3,)", R"("id": 4,)")));
    EXPECT_FALSE(quetesDeLaRessource(replaced(R"("isEncours": "false")", R"("isEncours": "yes")")));
    // A shipped quest must be untouched: one already finished, or with progress as in the next
    // line, is refused although its types are right.
    EXPECT_FALSE(quetesDeLaRessource(replaced(R"("realise": "false")", R"("realise": "true")")));
    EXPECT_FALSE(quetesDeLaRessource(replaced(R"("nbFait": 0)", R"("nbFait": 2)")));
    EXPECT_FALSE(quetesDeLaRessource(replaced(R"("nbOrGagne": 300)", R"("nbOrGagne": "3x0")")));
    // Both are valid JSON: the first holds no quests, the second is not a list.
    EXPECT_FALSE(quetesDeLaRessource("[]"));
    EXPECT_FALSE(quetesDeLaRessource("{}"));
}

TEST(QuetesFile, WrittenCompactWithAllEightMembersAndReadBack) {
    Quete q{4, "game.quete.description4", 150, true, false, false, 3, 2};
    // The same quest twice shows the comma between two entries, and that writing does not check
    // ids.
    EXPECT_EQ(toJson({q, q}),
              R"([{"id":4,"cleTexte":"game.quete.description4","nbOrGagne":150,"isEncours":true,)"
              R"("realise":false,"isEnAttenteDeNouvelleQuete":false,"nbMax":3,"nbFait":2},)"
              R"({"id":4,"cleTexte":"game.quete.description4","nbOrGagne":150,"isEncours":true,)"
              R"("realise":false,"isEnAttenteDeNouvelleQuete":false,"nbMax":3,"nbFait":2}])");
    // The saved file is read without the rules of the resource: one quest alone, with id 4 and
    // progress of 2, is accepted.
    EXPECT_EQ(quetesDuFichier(toJson({q})), std::vector<Quete>{q});
    EXPECT_FALSE(quetesDuFichier(
        R"([{"id":4,"cleTexte":"k","nbOrGagne":1,"isEncours":"true","realise":false,"nbMax":1,"nbFait":0}])"));
}

} // namespace
} // namespace semailles::progress
