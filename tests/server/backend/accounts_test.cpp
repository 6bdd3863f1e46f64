#include "backend_fixture.h"

#include "online/backend_requests.h"

#include <httplib.h>

#include <thread>

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;
using online::Answer;
using online::AnswerError;
using online::PlayerRecord;

class Accounts : public BackendTest {
protected:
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
    EXPECT_EQ(creer("Zoé", "mdp_1").value(), "True");
    EXPECT_EQ(creer("Zoé", "autre_2").value(), "False");

    auto record = login("Zoé", "mdp_1");
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->pseudo, "Zoé");
    EXPECT_EQ(record->adressemail, "joueur@exemple.fr");
    EXPECT_EQ(record->victoire, 0);
    EXPECT_EQ(record->amis, "");

    EXPECT_EQ(login("Zoé", "autre_2").error(), AnswerError::NoRecord);
    EXPECT_EQ(login("Zoé", "").error(), AnswerError::NoRecord);
    EXPECT_EQ(login("zoé", "mdp_1").error(), AnswerError::NoRecord); // names compare exactly
    EXPECT_EQ(login("personne", "mdp_1").error(), AnswerError::NoRecord);
}

TEST_F(Accounts, PasswordsAreStoredOnlyAsArgon2idHashesAndNeverAnswered) {
    ASSERT_EQ(creer("p1", "secret_123").value(), "True");
    auto stored = backend.store().findAccount("p1");
    ASSERT_TRUE(stored && stored->passwordHash);
    EXPECT_EQ(stored->passwordHash->rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(stored->passwordHash->find("secret_123"), std::string::npos);

    auto raw = word(requests::lirepseudo("p1", "secret_123"));
    ASSERT_TRUE(raw.ok());
    EXPECT_EQ(raw->find("secret_123"), std::string::npos);
    EXPECT_EQ(raw->find("argon2"), std::string::npos);
    EXPECT_EQ(raw->find("mdp"), std::string::npos);
    for (const std::string& line : backend.logLines()) EXPECT_EQ(line.find("secret_123"), std::string::npos) << line;
}

TEST_F(Accounts, NameCheckIsExact) {
    ASSERT_EQ(creer("Kofi", "m").value(), "True");
    EXPECT_EQ(call([&](auto d) { client.ispseudoexiste("Kofi", std::move(d)); }).value(), "True");
    EXPECT_EQ(call([&](auto d) { client.ispseudoexiste("kofi", std::move(d)); }).value(), "False");
    EXPECT_EQ(call([&](auto d) { client.ispseudoexiste("Kofi ", std::move(d)); }).value(), "False");
}

TEST_F(Accounts, ManySimultaneousCreationsOfOneNameMakeOneAccount) {
    constexpr int kClients = 12;
    std::vector<std::string> answers(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", backend.port());
            auto res = c.Post("/connectunity/joueur.php",
                              requests::creer("course", "c@x.fr", "mdp_" + std::to_string(i), "Mali", std::nullopt),
                              "application/x-www-form-urlencoded");
            answers[static_cast<std::size_t>(i)] = res ? res->body : "no answer";
        });
    for (auto& t : threads) t.join();
    int created = 0;
    std::string winner;
    for (int i = 0; i < kClients; ++i) {
        const auto& a = answers[static_cast<std::size_t>(i)];
        EXPECT_TRUE(a == "True" || a == "False") << a;
        if (a == "True") {
            ++created;
            winner = "mdp_" + std::to_string(i);
        }
    }
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(login("course", winner).ok()); // the one that got True owns the account
}

TEST_F(Accounts, CreerCarriesPushIdsWhenSent) {
    ASSERT_EQ(creer("push", "m", requests::PushFields{"os-id-1", "tok"}).value(), "True");
    EXPECT_EQ(lireami("push")->idonesignal, "os-id-1");
}

TEST_F(Accounts, GamesServiceAccountSync) {
    EXPECT_EQ(await<PlayerRecord>([&](auto d) { client.lirepseudobyid("gplay", std::move(d)); }).error(),
              AnswerError::NoRecord);
    EXPECT_EQ(call([&](auto d) { client.creerJoueur("gplay", std::nullopt, std::move(d)); }).value(), "True");
    EXPECT_EQ(call([&](auto d) { client.creerJoueur("gplay", std::nullopt, std::move(d)); }).value(), "False");
    auto record = await<PlayerRecord>([&](auto d) { client.lirepseudobyid("gplay", std::move(d)); });
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->pseudo, "gplay");
    // No password was given, so no password opens it.
    EXPECT_EQ(login("gplay", "").error(), AnswerError::NoRecord);

    EXPECT_EQ(call([&](auto d) { client.majPush("gplay", requests::PushFields{"id-2", "tk-2"}, std::move(d)); }).value(), "True");
    EXPECT_EQ(lireami("gplay")->idonesignal, "id-2");
    EXPECT_EQ(call([&](auto d) { client.majPush("gplay", std::nullopt, std::move(d)); }).value(), "True");
    EXPECT_EQ(lireami("gplay")->idonesignal, "id-2"); // no push fields: ids unchanged
    EXPECT_EQ(call([&](auto d) { client.majPush("inconnu", std::nullopt, std::move(d)); }).value(), "False");
}

TEST_F(Accounts, CountersAndBestPlayer) {
    EXPECT_EQ(await<online::BestPlayer>([&](auto d) { client.meilleurjoueurstat(std::move(d)); }).error(),
              AnswerError::NoRecord);
    for (const char* name : {"a", "b", "c"}) ASSERT_EQ(call([&](auto d) { client.creerJoueur(name, std::nullopt, std::move(d)); }).value(), "True");
    EXPECT_EQ(call([&](auto d) { client.majinfojoueur("a", {10, 4, 800, 120}, std::move(d)); }).value(), "True");
    EXPECT_EQ(call([&](auto d) { client.majinfojoueur("b", {25, 9, 1500, 300}, std::move(d)); }).value(), "True");
    EXPECT_EQ(call([&](auto d) { client.majinfojoueur("c", {25, 2, 1400, 200}, std::move(d)); }).value(), "True");
    EXPECT_EQ(call([&](auto d) { client.majinfojoueur("personne", {1, 1, 1, 1}, std::move(d)); }).value(), "False");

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
    ASSERT_EQ(call([&](auto d) { client.creerJoueur("moi", std::nullopt, std::move(d)); }).value(), "True");
    for (const std::string& list : {std::string("Awa+null+Kofi"), std::string("Zoé+ Ama +Kwame"), std::string(""),
                                    std::string(1024, 'x')}) {
        EXPECT_EQ(call([&](auto d) { client.majlisteamis("moi", list, std::move(d)); }).value(), "True");
        EXPECT_EQ(lireami("moi")->amis, list);
    }
    EXPECT_EQ(call([&](auto d) { client.majlisteamis("personne", "a", std::move(d)); }).value(), "False");
    // One byte over the bound is refused and the list stays as it was.
    EXPECT_EQ(call([&](auto d) { client.majlisteamis("moi", std::string(1025, 'y'), std::move(d)); }).error(), AnswerError::Transport);
    EXPECT_EQ(lireami("moi")->amis, std::string(1024, 'x'));
}

} // namespace
} // namespace semailles::backend::testing
