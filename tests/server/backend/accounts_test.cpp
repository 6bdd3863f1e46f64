/*
 * Drives the account operations from a real HTTP client to an in-process backend, then checks both
 * the answers and what the store holds. The fixture's await starts an operation and polls until
 * its answer arrives, giving Transport after 30 seconds. Its open creates an account with the
 * password "mdp_1" and returns the credential without using it, while openAs also keeps it in
 * jeton, which the client sends with operations that need one. A test must therefore call openAs
 * before writing as a player, and a second openAs switches the client to the other account.
 */
#include "backend_fixture.h"

#include "online/backend_requests.h"
#include "server/backend/credentials.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <thread>

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;
using online::Answer;
using online::AnswerError;
using online::PlayerRecord;

class Accounts : public BackendTest {
protected:
    // Unlike the fixture's open, this takes the password and hands back the raw answer without
    // checking it, so a test can make a creation that is turned down.
    Answer<std::string> creer(std::string_view pseudo, std::string_view mdp,
                              std::optional<requests::PushFields> push = std::nullopt) {
        return await<std::string>(
            [&](auto done) { client.creer(pseudo, "joueur@exemple.fr", mdp, "Senegal", push, std::move(done)); });
    }
    Answer<PlayerRecord> login(std::string_view pseudo, std::string_view mdp) {
        return await<PlayerRecord>([&](auto done) { client.lirepseudo(pseudo, mdp, std::move(done)); });
    }
    Answer<PlayerRecord> lireami(std::string_view pseudo) {
        return await<PlayerRecord>([&](auto done) { client.lireami(pseudo, std::move(done)); });
    }
};

TEST_F(Accounts, CreateOnceThenLogIn) {
    auto created = creer("Zoé", "mdp_1");
    ASSERT_TRUE(created.ok());
    EXPECT_TRUE(online::answerContains(created.value(), "True"));
    // rfind from position 0 can only match at the very start, so a result of 0 means the
    // credential begins with "j-".
    EXPECT_EQ(online::readIssuedJeton(created.value()).rfind("j-", 0), 0u);
    // A taken name is a normal answer with the word "False", not an error.
    EXPECT_EQ(creer("Zoé", "autre_2").value(), "False");

    auto record = login("Zoé", "mdp_1");
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->pseudo, "Zoé");
    EXPECT_EQ(record->adressemail, "joueur@exemple.fr");
    EXPECT_EQ(record->victoire, 0);
    EXPECT_EQ(record->amis, "");
    EXPECT_EQ(record->jeton.rfind("j-", 0), 0u);

    // A wrong password, an empty one, a different case and an unknown name all give the same
    // NoRecord, so the answer does not tell whether the name exists.
    EXPECT_EQ(login("Zoé", "autre_2").error(), AnswerError::NoRecord);
    EXPECT_EQ(login("Zoé", "").error(), AnswerError::NoRecord);
    EXPECT_EQ(login("zoé", "mdp_1").error(), AnswerError::NoRecord); // case counts
    EXPECT_EQ(login("personne", "mdp_1").error(), AnswerError::NoRecord);
}

TEST_F(Accounts, ADeviceLogsInAgainWithItsCredentialInsteadOfThePassword) {
    std::string fromCreation = open("Awa");
    std::string fromLogin = login("Awa", "mdp_1")->jeton;
    ASSERT_NE(fromCreation, fromLogin);
    // Logging in adds a credential and leaves the one from creation valid, so two devices can stay
    // signed in.
    for (const std::string& credential : {fromCreation, fromLogin}) {
        auto record = await<PlayerRecord>([&](auto d) { client.lirepseudoParJeton("Awa", credential, std::move(d)); });
        ASSERT_TRUE(record.ok());
        EXPECT_EQ(record->pseudo, "Awa");
        EXPECT_EQ(record->jeton, ""); // the device keeps the one it has
    }
    // A valid credential opens only its own account: Kofi's fails for Awa just as an invented one
    // does.
    std::string other = open("Kofi");
    EXPECT_EQ(await<PlayerRecord>([&](auto d) { client.lirepseudoParJeton("Awa", other, std::move(d)); }).error(),
              AnswerError::NoRecord);
    EXPECT_EQ(await<PlayerRecord>([&](auto d) { client.lirepseudoParJeton("Awa", "j-0123", std::move(d)); }).error(),
              AnswerError::NoRecord);
}

TEST_F(Accounts, OnlyTheNewestCredentialsOfAnAccountStayValid) {
    std::string first = open("multi");
    // Creation issued one credential, so this many logins bring the total to one over the limit
    // and push out the oldest, which is the one in first.
    for (int i = 0; i < kCredentialsPerAccount; ++i) ASSERT_TRUE(login("multi", "mdp_1").ok());
    auto with = [&](const std::string& credential) {
        return await<PlayerRecord>([&](auto d) { client.lirepseudoParJeton("multi", credential, std::move(d)); });
    };
    EXPECT_EQ(with(first).error(), AnswerError::NoRecord);
    EXPECT_TRUE(with(login("multi", "mdp_1")->jeton).ok());
}

TEST_F(Accounts, PasswordsAreStoredOnlyAsArgon2idHashesAndNeverAnswered) {
    std::string credential = open("p1");
    auto stored = backend.store().findAccount("p1");
    ASSERT_TRUE(stored && stored->passwordHash);
    // The stored text names its own parameters: Argon2id version 19, 19456 KiB of memory (19 MiB),
    // two passes, one lane.
    EXPECT_EQ(stored->passwordHash->rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << *stored->passwordHash;
    EXPECT_EQ(stored->passwordHash->find("mdp_1"), std::string::npos);
    // Only the credential's hash is kept.
    EXPECT_FALSE(backend.store().credentialOwner(credential));
    EXPECT_EQ(backend.store().credentialOwner(credentialHash(credential)), "p1");

    // Reads the answer's raw text, because a parsed PlayerRecord would not show an extra field.
    // The search for "mdp" also catches a field of that name with another value.
    auto raw = word(requests::lirepseudo("p1", "mdp_1"));
    ASSERT_TRUE(raw.ok());
    EXPECT_EQ(raw->find("mdp_1"), std::string::npos);
    EXPECT_EQ(raw->find("argon2"), std::string::npos);
    EXPECT_EQ(raw->find("mdp"), std::string::npos);
    for (const std::string& line : backend.logLines()) {
        EXPECT_EQ(line.find("mdp_1"), std::string::npos) << line;
        EXPECT_EQ(line.find(credential), std::string::npos) << line;
    }
}

TEST_F(Accounts, HashesOfTheOlderHeavierParametersStillOpenAndAreRemadeAtLogin) {
    open("ancien");
    char old[crypto_pwhash_STRBYTES];
    // Makes a hash with libsodium's interactive limits, which use 64 MiB of memory; 7 is the
    // length of "vieux_1". Storing it replaces the hash of "mdp_1" that open made.
    ASSERT_EQ(crypto_pwhash_str(old, "vieux_1", 7, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE), 0);
    backend.store().replacePasswordHash("ancien", old);

    // The old hash can still be checked because it carries its own parameters. The login succeeds
    // first, and the stored hash is then found remade with the current ones.
    ASSERT_TRUE(login("ancien", "vieux_1").ok());
    auto stored = backend.store().findAccount("ancien");
    EXPECT_EQ(stored->passwordHash->rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << *stored->passwordHash;
    // A second login shows that the new hash was made from the same password.
    EXPECT_TRUE(login("ancien", "vieux_1").ok());
    EXPECT_EQ(login("ancien", "mdp_1").error(), AnswerError::NoRecord);
}

TEST_F(Accounts, ManySimultaneousCreationsOfOneNameMakeOneAccount) {
    constexpr int kClients = 12;
    // Sized before the threads start, so each writes only its own element and the vector never
    // moves; it is read after the joins.
    std::vector<std::string> answers(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            // Each thread has its own client, since the fixture's await handles one operation at a
            // time and the requests would not overlap.
            httplib::Client c("127.0.0.1", backend.port());
            auto res = c.Post("/connectunity/joueur.php",
                              requests::creer("course", "c@x.fr", "mdp_" + std::to_string(i), "Mali", std::nullopt),
                              "application/x-www-form-urlencoded");
            // A lost request is recorded as "no answer", which fails the check below instead of
            // passing for a refusal.
            answers[static_cast<std::size_t>(i)] = res ? res->body : "no answer";
        });
    for (auto& t : threads) t.join();
    int created = 0;
    std::string winner;
    for (int i = 0; i < kClients; ++i) {
        const auto& a = answers[static_cast<std::size_t>(i)];
        EXPECT_TRUE(a.rfind("True\n", 0) == 0 || a == "False") << a;
        if (a.rfind("True", 0) == 0) {
            ++created;
            // Each client sent a different password, so the index of the "True" answer tells which
            // password must open the account.
            winner = "mdp_" + std::to_string(i);
        }
    }
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(login("course", winner).ok()); // the one that got True owns the account
}

TEST_F(Accounts, CreerCarriesPushIdsWhenSent) {
    openAs("push", requests::PushFields{"os-id-1", "tok"});
    EXPECT_EQ(lireami("push")->idonesignal, "os-id-1");
    // A push id already held by another account is not taken over: the new account has none.
    openAs("copie", requests::PushFields{"os-id-1", "tok"});
    // The creation itself succeeds; only the push id is left out.
    EXPECT_EQ(lireami("copie")->idonesignal, "");
}

TEST_F(Accounts, GamesServiceNamesNeedTheGamesServiceProof) {
    // The games-service sign-in gives the backend no proof yet: a creation by name alone is refused.
    EXPECT_EQ(call([&](auto d) { client.creerJoueur("gplay", std::nullopt, std::move(d)); }).error(),
              AnswerError::Refused);
    // The refusal also leaves nothing in the store.
    EXPECT_FALSE(backend.store().findAccount("gplay"));
    EXPECT_EQ(await<PlayerRecord>([&](auto d) { client.lirepseudobyid("gplay", std::move(d)); }).error(),
              AnswerError::NoRecord);

    // An account reads itself by name with its credential, and keeps its push ids up to date.
    openAs("gplay2");
    auto record = await<PlayerRecord>([&](auto d) { client.lirepseudobyid("gplay2", std::move(d)); });
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->pseudo, "gplay2");
    EXPECT_EQ(call([&](auto d) { client.majPush("gplay2", requests::PushFields{"id-2", "tk-2"}, std::move(d)); }).value(), "True");
    EXPECT_EQ(lireami("gplay2")->idonesignal, "id-2");
    EXPECT_EQ(call([&](auto d) { client.majPush("gplay2", std::nullopt, std::move(d)); }).value(), "True");
    EXPECT_EQ(lireami("gplay2")->idonesignal, "id-2"); // no push fields: ids unchanged
}

TEST_F(Accounts, TheGamesServiceSignInProvesItsNameForTheAccountSync) {
    // Signs a name in to the games service on the same backend and returns its token, or an empty
    // string when no answer came.
    auto claim = [&](const std::string& name) {
        httplib::Client c("127.0.0.1", backend.port());
        auto res = c.Post("/games/signin", "name=" + name, "application/x-www-form-urlencoded");
        EXPECT_TRUE(res && res->status == 200) << name;
        return res ? nlohmann::json::parse(res->body)["token"].get<std::string>() : std::string();
    };
    std::string token = claim("Gplay");
    // The lambda holds a reference to the local string, so that string must outlive its use as the
    // source.
    client.setJetonJeuxSource([&] { return token; });
    auto created = call([&](auto d) { client.creerJoueur("Gplay", std::nullopt, std::move(d)); });
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(online::readIssuedJeton(created.value()).rfind("j-", 0), 0u);
    // jeton is still empty in this test, so the games-service token alone proves who is asking.
    auto record = await<PlayerRecord>([&](auto d) { client.lirepseudobyid("Gplay", std::move(d)); });
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->jeton.rfind("j-", 0), 0u); // a new device signed in to the games service gets its credential

    // Another name's token proves nothing.
    std::string other = claim("Autre");
    // Autre's token is genuine but made for another name: it can neither read Gplay nor create
    // Gplay2.
    client.setJetonJeuxSource([&] { return other; });
    EXPECT_EQ(await<PlayerRecord>([&](auto d) { client.lirepseudobyid("Gplay", std::move(d)); }).error(),
              AnswerError::Refused);
    EXPECT_EQ(call([&](auto d) { client.creerJoueur("Gplay2", std::nullopt, std::move(d)); }).error(),
              AnswerError::Refused);

    // An account made with a password is not opened by whoever holds that name on the games service.
    open("Awa");
    // The games service gives out this name without objection; it is the account lookup that
    // refuses it.
    std::string awaOnGames = claim("Awa");
    client.setJetonJeuxSource([&] { return awaOnGames; });
    EXPECT_EQ(await<PlayerRecord>([&](auto d) { client.lirepseudobyid("Awa", std::move(d)); }).error(),
              AnswerError::Refused);
}

TEST_F(Accounts, CountersAndBestPlayer) {
    // With no account in the store there is no best player to name.
    EXPECT_EQ(await<online::BestPlayer>([&](auto d) { client.meilleurjoueurstat(std::move(d)); }).error(),
              AnswerError::NoRecord);
    // The fields are victoire, defaite, score and meilleurscore. Players b and c tie at 25
    // victories; c has fewer defeats but a lower score, so the result shows that defeats settle
    // the tie.
    const std::vector<std::pair<std::string, requests::CounterFields>> players = {
        {"a", {10, 4, 800, 120}}, {"b", {25, 9, 1500, 300}}, {"c", {25, 2, 1400, 200}}};
    for (const auto& [name, counters] : players) {
        openAs(name);
        EXPECT_EQ(call([&](auto d) { client.majinfojoueur(name, counters, std::move(d)); }).value(), "True");
    }

    auto b = lireami("b");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b->victoire, 25);
    EXPECT_EQ(b->defaite, 9);
    EXPECT_EQ(b->score, 1500);
    EXPECT_EQ(b->meilleurscore, 300);

    auto best = await<online::BestPlayer>([&](auto d) { client.meilleurjoueurstat(std::move(d)); });
    ASSERT_TRUE(best.ok());
    EXPECT_EQ(best->victoire, 25);
    EXPECT_EQ(best->defaite, 2); // equal victories: fewer defeats first
}

TEST_F(Accounts, FriendListIsKeptAsSent) {
    openAs("moi");
    // The plus signs, spaces and accents must survive form encoding, where a bare plus would be
    // read as a space. An empty list is stored too, and 1024 bytes is the longest one accepted.
    for (const std::string& list : {std::string("Awa+null+Kofi"), std::string("Zoé+ Ama +Kwame"), std::string(""),
                                    std::string(1024, 'x')}) {
        EXPECT_EQ(call([&](auto d) { client.majlisteamis("moi", list, std::move(d)); }).value(), "True");
        EXPECT_EQ(lireami("moi")->amis, list);
    }
    // One byte over the bound is refused and the list stays as it was.
    EXPECT_EQ(call([&](auto d) { client.majlisteamis("moi", std::string(1025, 'y'), std::move(d)); }).error(), AnswerError::Transport);
    EXPECT_EQ(lireami("moi")->amis, std::string(1024, 'x'));
}

TEST_F(Accounts, OtherPlayersSeeNameCountersAndPushIdButNotEmailOrFriends) {
    openAs("Ama", requests::PushFields{"id-ama", "tk"});
    // Sent while the client is still signed in as Ama; the next openAs makes Kofi the reader.
    ASSERT_EQ(call([&](auto d) { client.majlisteamis("Ama", "Kofi", std::move(d)); }).value(), "True");
    openAs("Kofi");
    auto seen = lireami("Ama");
    ASSERT_TRUE(seen.ok());
    EXPECT_EQ(seen->pseudo, "Ama");
    EXPECT_EQ(seen->idonesignal, "id-ama");
    // Ama's account does have an address and a friend, so the empty fields mean they were
    // withheld, not missing.
    EXPECT_EQ(seen->adressemail, "");
    EXPECT_EQ(seen->amis, "");
    EXPECT_EQ(lireami("personne").error(), AnswerError::NoRecord);
}

// An account and its first credential are stored together or not at all: a creation whose answer
// was a failure leaves no account behind that nobody holds a credential for.
TEST_F(Accounts, AnAccountAndItsFirstCredentialAreOneTransaction) {
    NewAccount awa;
    awa.pseudo = "Awa";
    // The store is given only the hash, the same form that credentialOwner looks up.
    awa.credentialHash = issueCredential().hash;
    ASSERT_TRUE(backend.store().createAccount(awa));
    EXPECT_EQ(backend.store().credentialOwner(awa.credentialHash), "Awa");

    // The credential's write fails (its hash is taken): the account is not stored either.
    NewAccount kofi;
    kofi.pseudo = "Kofi";
    kofi.credentialHash = awa.credentialHash;
    EXPECT_THROW(backend.store().createAccount(kofi), StoreError);
    EXPECT_FALSE(backend.store().findAccount("Kofi"));
    // The failed creation does not move the credential to Kofi either.
    EXPECT_EQ(backend.store().credentialOwner(awa.credentialHash), "Awa");

    // Through the protocol, the credential handed out is the one stored with the account.
    auto created = creer("Ama", "mdp_1");
    ASSERT_TRUE(created.ok());
    std::string jeton = online::readIssuedJeton(created.value());
    EXPECT_EQ(backend.store().credentialOwner(credentialHash(jeton)), "Ama");
}

} // namespace
} // namespace semailles::backend::testing
