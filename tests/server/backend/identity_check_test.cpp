// POST /identity/check: the room service asks whether a secret proves a player id. Each kind of secret
// a player holds proves its own id only, and every refusal reads the same.
#include "backend_fixture.h"
#include "online/form_builder.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace semailles::backend::testing {
namespace {

using Json = nlohmann::json;

// Players and their secrets are made through the fixture's open() or over HTTP by the helpers
// below, and each helper turns a failed request into an empty or zero value that the tests check
// for, instead of dereferencing a missing answer.
class IdentityCheckTest : public BackendTest {
  protected:
    // The base class is constructed first, so the backend already has its port when this
    // initializer reads it.
    httplib::Client raw{"127.0.0.1", backend.port()};

    // The result is false when no HTTP answer came back, so callers test it before reading the
    // status or body.
    httplib::Result post(const std::string& path, const std::string& form) {
        return raw.Post(path, form, "application/x-www-form-urlencoded");
    }
    // Status 0 stands for no answer at all: it equals neither 200 nor 403, so a lost connection
    // fails the comparison instead of passing for a refusal.
    std::pair<int, std::string> check(const std::string& userId, const std::string& proof) {
        online::FormBuilder f;
        f.add("userId", userId).add("proof", proof);
        auto res = post("/identity/check", f.body());
        if (!res) return {0, "no answer"};
        return {res->status, res->body};
    }
    // Empty on any answer but 200. A 200 whose JSON lacks a string token throws from get, which
    // also fails the test.
    std::string gamesToken(const std::string& name) {
        online::FormBuilder f;
        f.add("name", name);
        auto res = post("/games/signin", f.body());
        return res && res->status == 200 ? Json::parse(res->body)["token"].get<std::string>() : std::string();
    }
    // The answer is an array whose first element holds the id and its token. The empty object
    // returned on failure makes value() fall back to empty strings in the caller.
    Json pushDevice() {
        auto res = post("/connectunity/joueur.php", "methode=inscrirePush");
        return res && res->status == 200 ? Json::parse(res->body)[0] : Json::object();
    }
};

TEST_F(IdentityCheckTest, EachKindOfSecretProvesItsOwnIdOnly) {
    const std::string jeton = open("Awa");
    const std::string autreJeton = open("Kofi");
    const std::string token = gamesToken("awa.games");
    const Json device = pushDevice();
    const std::string pushId = device.value("idonesignal", "");
    const std::string pushToken = device.value("pushtoken", "");
    // An empty proof is refused anyway, so a failed setup must stop here or it would make refused
    // rows pass without testing their secret.
    ASSERT_FALSE(jeton.empty() || token.empty() || pushId.empty() || pushToken.empty());
    // The account the sync makes for a games name has no password: the name's token still proves it.
    NewAccount fromGames;
    fromGames.pseudo = "awa.games";
    ASSERT_TRUE(backend.store().createAccount(fromGames));
    // Look-alikes of the other kinds: a games name taken by someone beside the account of that name,
    // and an account and a games name that mimic a push id.
    const std::string tokenLikeAwa = gamesToken("Awa");
    // Same shape as a push id, "p-" and 32 characters, but used as an account name: the account's
    // own credential must still not prove it.
    const std::string likePushId = "p-" + std::string(32, '7');
    const std::string jetonLikePushId = open(likePushId);
    // The reverse mimicry: the real push id is registered as a games name, and that name's token
    // must not prove the device.
    const std::string tokenLikePushId = gamesToken(pushId);
    ASSERT_FALSE(tokenLikeAwa.empty() || jetonLikePushId.empty() || tokenLikePushId.empty());

    // Status and body are compared together, so a refusal worded differently for an unknown id
    // than for a wrong proof fails its row.
    const std::pair<int, std::string> proven{200, "proven\n"}, refused{403, "not proven\n"};
    // A proven account comes with its record: the room service shows it on the player's card.
    const std::pair<int, std::string> provenAccount{200, "proven\n{\"victoire\":0,\"defaite\":0}\n"};
    struct Case {
        const char* what;
        std::string userId, proof;
        std::pair<int, std::string> answer;
    } cases[] = {
        {"an account's credential", "Awa", jeton, provenAccount},
        {"a games name's token", "awa.games", token, provenAccount},
        {"a push id's token", pushId, pushToken, proven},
        {"another account's credential", "Awa", autreJeton, refused},
        {"a credential for a games name", "awa.games", jeton, refused},
        {"a games token for an account", "Awa", token, refused},
        {"a push token for an account", "Awa", pushToken, refused},
        {"a credential for a push id", pushId, jeton, refused},
        {"a wrong credential", "Awa", "j-" + std::string(64, '0'), refused},
        {"a wrong games token", "awa.games", std::string(64, 'a'), refused},
        {"a wrong push token", pushId, "t-" + std::string(64, '0'), refused},
        {"an unknown account", "Personne", jeton, refused},
        {"an unknown games name", "personne.games", token, refused},
        {"an unknown push id", "p-" + std::string(32, '0'), pushToken, refused},
        {"an empty proof", "Awa", "", refused},
        {"an empty id", "", jeton, refused},
        {"an id as long as no id", std::string(200, 'A'), jeton, refused},
        {"a look-alike of the name", "Awa ", jeton, refused},
        {"a games token for the name of an account with a password", "Awa", tokenLikeAwa, refused},
        {"an account's credential for its name in the form of a push id", likePushId, jetonLikePushId,
         refused},
        {"a games token for a push id", pushId, tokenLikePushId, refused},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's label tells which one
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(check(c.userId, c.proof), c.answer) << c.what;
}

TEST_F(IdentityCheckTest, AFormWithoutItsFieldsIs400AndOtherMethods405) {
    // Proof missing, userId missing, then both. A field that is present but empty is another case:
    // the table above expects 403 for it.
    for (const char* form : {"userId=Awa", "proof=j-00", ""}) {
        auto res = post("/identity/check", form);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << form;
    }
    auto res = raw.Get("/identity/check");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 405);
}

TEST_F(IdentityCheckTest, TheSecretNeverReachesTheLog) {
    const std::string jeton = open("Awa");
    ASSERT_EQ(check("Awa", jeton).first, 200);
    // The refused proof still contains the whole credential, so the search below also catches a
    // log line that quotes a rejected proof.
    ASSERT_EQ(check("Awa", jeton + "x").first, 403);
    // Without this flag an empty log would pass, since the loop's checks would never run.
    bool logged = false;
    for (const std::string& line : backend.logLines()) {
        EXPECT_EQ(line.find(jeton), std::string::npos) << line;
        EXPECT_EQ(line.find("Awa"), std::string::npos) << line;
        logged = logged || line.find("identity.check status=200") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace semailles::backend::testing
