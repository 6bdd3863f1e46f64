/*
 * Checks how player names are brought to one normal form and how look-alike spellings are caught,
 * first on PlayerNames alone, then through a running backend. The fixture's helpers send the
 * requests a client would and reduce the answers to short strings, while the store is read
 * directly to see what was really kept. The last test covers a name that reached the store without
 * passing through normalisation.
 */
#include "backend_fixture.h"

#include "online/backend_requests.h"
#include "server/backend/player_names.h"

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;
using online::AnswerError;
using online::PlayerRecord;

TEST(PlayerNames, NormalFormIsNfkcTrimmedWithoutInvisibleCharacters) {
    PlayerNames names;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Kofi", "Kofi"},
        {"  Kofi\t", "Kofi"},
        {"Ko\u200bfi", "Kofi"},               // zero-width space
        {"\u202eKofi", "Kofi"},               // right-to-left override
        {"Ko\u0007fi", "Kofi"},               // control character
        {"\uff2b\uff4f\uff46\uff49", "Kofi"}, // full-width letters
        {"Zoe\u0301", "Zo\u00e9"},            // decomposed accent composes
        {"Awa Diallo", "Awa Diallo"},         // inner spaces stay
    };
    for (const auto& [raw, expected] : cases) {
        auto name = names.normalise(raw);
        ASSERT_TRUE(name) << raw;
        EXPECT_EQ(name->text, expected) << raw;
    }
    // A plus sign separates names in a friend list, as in "Awa+Kofi", so a name can't hold one.
    // NFKC turns the full-width plus into the plain one, so it is refused too.
    for (std::string unusable : {"", "   ", "\u200b", "Awa+Kofi", "Awa\uff0bKofi"})
        EXPECT_FALSE(names.normalise(unusable)) << unusable;
    // NFKC leaves a Cyrillic o as it is, so the two texts still differ; only the look-alike key
    // brings them together.
    EXPECT_EQ(names.normalise("K\u043efi")->lookalikeKey,
              names.normalise("Kofi")->lookalikeKey); // Cyrillic o
    EXPECT_NE(names.normalise("kofi")->lookalikeKey, names.normalise("Kofi")->lookalikeKey);
}

class Names : public BackendTest {
  protected:
    std::string ispseudoexiste(const std::string& pseudo) {
        auto a = call([&](auto d) { client.ispseudoexiste(pseudo, std::move(d)); });
        return a.ok() ? a.value() : "no answer";
    }
    // Keeps the first line of the answer, the "True" or "False". Without a newline, find gives
    // npos and substr keeps the whole text.
    std::string creer(const std::string& pseudo) {
        auto a = call([&](auto d) {
            client.creer(pseudo, "x@exemple.fr", "mdp_2", "Mali", std::nullopt, std::move(d));
        });
        return a.ok() ? a.value().substr(0, a.value().find('\n')) : "no answer";
    }
    online::Answer<PlayerRecord> login(const std::string& pseudo, const std::string& mdp) {
        return await<PlayerRecord>([&](auto d) { client.lirepseudo(pseudo, mdp, std::move(d)); });
    }
};

TEST_F(Names, LookAlikesOfATakenNameAreTakenAndMakeNoSecondAccount) {
    open("Kofi");
    struct Case {
        std::string name;
        const char* taken;   // what ispseudoexiste answers
        const char* created; // what creer answers
    };
    const std::vector<Case> cases = {
        {"Kofi", "True", "False"},
        {"Kofi ", "True", "False"},
        {"\u200bKofi", "True", "False"},
        {"K\u043efi", "True", "False"},                // a Cyrillic o
        {"\uff2b\uff4f\uff46\uff49", "True", "False"}, // full-width
        {"Kofi+Awa", "False", "False"},                // no account can hold a "+"
        {"kofi", "False", "True"},                     // another name: case counts
    };
    // The question comes before the creation: creating "kofi" makes it taken, so the other order
    // would turn its "False" into "True".
    for (const Case& c : cases) {
        EXPECT_EQ(ispseudoexiste(c.name), c.taken) << c.name;
        EXPECT_EQ(creer(c.name), c.created) << c.name;
    }
    // The store is asked for the exact spelling, without normalising, so an account made under a
    // look-alike would show here.
    EXPECT_FALSE(backend.store().findAccount("Kofi "));
    EXPECT_FALSE(backend.store().findAccount("K\u043efi"));
}

TEST_F(Names, NamesAreStoredAndFoundInTheirNormalForm) {
    ASSERT_EQ(creer("  Ama\u200b "), "True");
    EXPECT_TRUE(backend.store().findAccount("Ama"));
    EXPECT_TRUE(login("Ama", "mdp_2").ok());
    auto record = login(" Ama", "mdp_2");
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->pseudo, "Ama");
}

TEST_F(Names, NamesStoredBeforeNormalisationStillWorkAndAreNotMimicked) {
    Passwords passwords(1);
    NewAccount legacy;
    legacy.pseudo = "Kwame ";
    legacy.passwordHash = passwords.hash("vieux_1");
    // Written straight to the store, past the normalising that creer goes through, so the trailing
    // space stays. The fixture's backend is already running by then, which is why the keying is
    // run again.
    ASSERT_TRUE(backend.store().createAccount(legacy));
    // The start of a backend keys the names it finds without a key.
    Protocol(backend.store(), backend.zones(), passwords, [] { return std::string(); }).keyStoredNames();

    auto record = login("Kwame ", "vieux_1");
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->pseudo, "Kwame ");
    // No account is stored as exactly "Kwame"; it counts as taken because it shares its key with
    // "Kwame ".
    EXPECT_EQ(ispseudoexiste("Kwame"), "True");
    EXPECT_EQ(creer("Kwame"), "False");
}

} // namespace
} // namespace semailles::backend::testing
