/*
 * Checks that a request acts for an account only when it carries that account's live credential;
 * knowing a name or a push id is not enough. SetUp gives the victim data through normal client
 * calls, signs in an intruder and takes a snapshot. The tests then send raw forms with no
 * credential, a made-up one, the intruder's, or the victim's own after it lapsed. They expect 403
 * each time and compare the store with the snapshot afterwards. The last two tests check the other
 * side: the owner can still act, and public operations stay open.
 */
#include "backend_fixture.h"

#include "online/backend_requests.h"
#include "server/backend/credentials.h"

#include <httplib.h>

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;
using online::AnswerError;
using online::PlayerRecord;

// A victim with everything a hostile client could want: e-mail, friends, push id, counters and a
// subscription; and a hostile client that knows the victim's name and push id.
class SenderProof : public BackendTest {
  protected:
    void SetUp() override {
        victim = open("Victime", requests::PushFields{"id-victime", "tk-victime"});
        // The calls below change the victim's own data, so they must go out with the victim's
        // credential.
        jeton = victim;
        ASSERT_EQ(call([&](auto d) { client.majlisteamis("Victime", "Awa+Kofi", std::move(d)); }).value(),
                  "True");
        ASSERT_EQ(call([&](auto d) {
                      client.majinfojoueur("Victime", {7, 3, 900, 150}, std::move(d));
                  }).value(),
                  "True");
        ASSERT_EQ(call([&](auto d) { client.sabonner(9, "id-victime", "Bleu", std::move(d)); }).value(),
                  "True");
        intruder = open("Intrus", requests::PushFields{"id-intrus", "tk-intrus"});
        // Taken last, once the victim's data is in place and the intruder has signed in, so any
        // later difference comes from the test itself.
        before = backend.store().findAccount("Victime");
        zonesBefore = backend.store().zoneStates(backend.zones());
    }

    // Posts the form exactly as given, without the fixture's client, so it carries a credential
    // only if the test added one. No answer gives -1, which matches no expected status.
    int status(const std::string& form) {
        httplib::Client c("127.0.0.1", backend.port());
        auto res = c.Post("/connectunity/joueur.php", form, "application/x-www-form-urlencoded");
        return res ? res->status : -1;
    }

    // A 403 alone doesn't prove that nothing happened, so this reads the store directly. An ASSERT
    // that fails in here leaves only this helper, not the test that called it.
    void expectVictimUntouched() {
        auto now = backend.store().findAccount("Victime");
        ASSERT_TRUE(now);
        EXPECT_EQ(now->adressemail, before->adressemail);
        EXPECT_EQ(now->amis, "Awa+Kofi");
        EXPECT_EQ(now->idonesignal, "id-victime");
        EXPECT_EQ(now->counters.victoire, 7);
        EXPECT_EQ(now->counters.meilleurscore, 150);
        EXPECT_EQ(backend.store().subscribedZones("id-victime"), (std::vector<int>{9}));
        // Looks at the subscription from the zone's side as well: the exact list also shows an id
        // that was added beside the victim's.
        EXPECT_EQ(backend.store().subscribers(9, Team::Bleu), (std::vector<std::string>{"id-victime"}));
        auto zones = backend.store().zoneStates(backend.zones());
        // Both lists come from the same zone map, so equal indexes mean the same zone.
        for (std::size_t i = 0; i < zones.size(); ++i) {
            EXPECT_EQ(zones[i].scorerouge, zonesBefore[i].scorerouge) << i;
            EXPECT_EQ(zones[i].scorebleu, zonesBefore[i].scorebleu) << i;
            EXPECT_EQ(zones[i].isnotifsent, zonesBefore[i].isnotifsent) << i;
        }
    }

    std::string victim;
    std::string intruder;
    std::optional<Account> before;
    std::vector<ZoneState> zonesBefore;
};

struct Attempt {
    // Shown when an expectation fails, to tell which attempt got through.
    const char* what;
    std::string form;
};

// Every operation that reads private data or changes something, as sent by a client that names
// the victim (or the victim's push id) but holds no credential.
std::vector<Attempt> attemptsWithoutCredential() {
    // The forms hold no credential; a test that wants one adds it with withJeton, so the same list
    // serves several kinds of bad credential.
    return {
        {"read the record by games-service name", requests::lirepseudobyid("Victime")},
        {"read e-mail and friends", requests::lireami("Victime")},
        {"read a record of anyone", requests::lireami("Intrus")},
        {"change the counters", requests::majinfojoueur("Victime", {9999, 0, 99999, 9999})},
        {"empty the friend list", requests::majlisteamis("Victime", "")},
        {"take the push id", requests::majPush("Victime", requests::PushFields{"id-intrus-2", "t"})},
        {"move a red zone", requests::incScoreZone("Rouge", 16, 1000)},
        {"move a blue zone", requests::incScoreZone("Bleu", 15, 1000)},
        {"unsubscribe the victim", requests::retirerabonnement("id-victime")},
        {"subscribe the victim elsewhere", requests::sabonner(3, "id-victime", "Rouge")},
        {"subscribe the victim everywhere", requests::sabonnerAllZones(3, "id-victime", "Rouge")},
        {"read the victim's subscriptions", requests::getAllZonesSuscribed("id-victime")},
        {"start an alert and read push ids", requests::getAbonnesByZone(9, "Rouge")},
        {"create a games-service account", requests::creerJoueur("Victime2", std::nullopt)},
    };
}

TEST_F(SenderProof, WithoutACredentialEveryPrivateOperationIs403AndChangesNothing) {
    for (const Attempt& a : attemptsWithoutCredential()) {
        EXPECT_EQ(status(a.form), 403) << a.what;
        // A credential that is not one, or that no account holds, is no better.
        EXPECT_EQ(status(requests::withJeton(a.form, "j-" + std::string(64, '0'))), 403) << a.what;
        EXPECT_EQ(status(requests::withJeton(a.form, "Victime")), 403) << a.what;
    }
    // Checked once after the loop, so a change made by any of the requests shows here even if its
    // status was right.
    expectVictimUntouched();
}

TEST_F(SenderProof, AnotherAccountsCredentialDoesNotActForTheVictim) {
    // lireami is left out because a signed-in player may call it for another account; what it then
    // hides is checked at the end. The last attempt names the intruder's own account, yet it is
    // refused because the push id belongs to the victim.
    const std::vector<Attempt> attempts = {
        {"read the record by games-service name", requests::lirepseudobyid("Victime")},
        {"change the counters", requests::majinfojoueur("Victime", {9999, 0, 99999, 9999})},
        {"empty the friend list", requests::majlisteamis("Victime", "")},
        {"take the push id", requests::majPush("Victime", requests::PushFields{"id-intrus-2", "t"})},
        {"unsubscribe the victim", requests::retirerabonnement("id-victime")},
        {"subscribe the victim elsewhere", requests::sabonner(3, "id-victime", "Rouge")},
        {"subscribe the victim everywhere", requests::sabonnerAllZones(3, "id-victime", "Rouge")},
        {"read the victim's subscriptions", requests::getAllZonesSuscribed("id-victime")},
        {"claim the victim's push id for itself",
         requests::majPush("Intrus", requests::PushFields{"id-victime", "t"})},
    };
    for (const Attempt& a : attempts)
        EXPECT_EQ(status(requests::withJeton(a.form, intruder)), 403) << a.what;
    expectVictimUntouched();
    // The refused claim must not cost the intruder its own push id either.
    EXPECT_EQ(backend.store().findAccount("Intrus")->idonesignal, "id-intrus");

    // What any signed-in player may read of another: no e-mail, no friends.
    jeton = intruder;
    auto seen = await<PlayerRecord>([&](auto d) { client.lireami("Victime", std::move(d)); });
    ASSERT_TRUE(seen.ok());
    // The call succeeds and the private fields come back empty, so another player's record can be
    // shown without them.
    EXPECT_EQ(seen->adressemail, "");
    EXPECT_EQ(seen->amis, "");
}

// The victim's credential was used in SetUp, so the backend knows it as good; once eight newer
// logins made it lapse, it must prove nothing, whatever operation brings it.
TEST_F(SenderProof, ACredentialThatLapsedAfterItsUseIsRefusedAndChangesNothing) {
    // Each login hands out one more credential for the same account. After kCredentialsPerAccount
    // of them the one from SetUp is no longer among those kept.
    for (int i = 0; i < kCredentialsPerAccount; ++i) {
        auto login = word(requests::lirepseudo("Victime", "mdp_1"));
        // A login that gave no jeton would push nothing out, and the 403s below would then fail
        // for a misleading reason.
        ASSERT_TRUE(login.ok() && login->find("jeton") != std::string::npos);
    }
    const std::vector<Attempt> attempts = {
        {"change the counters", requests::majinfojoueur("Victime", {9999, 0, 99999, 9999})},
        {"empty the friend list", requests::majlisteamis("Victime", "")},
        {"move a zone", requests::incScoreZone("Bleu", 15, 1000)},
        {"unsubscribe the victim", requests::retirerabonnement("id-victime")},
        {"read e-mail and friends", requests::lireami("Victime")},
    };
    // lireami is in this list on purpose: it accepts another account's live credential, so a 403
    // shows that the lapsed one no longer counts even as a signed-in player.
    for (const Attempt& a : attempts) EXPECT_EQ(status(requests::withJeton(a.form, victim)), 403) << a.what;
    expectVictimUntouched();
}

// The counterpart of the refusals: a backend that answered 403 to everything would pass the tests
// above but not this one.
TEST_F(SenderProof, TheVictimsOwnCredentialStillDoesEverything) {
    jeton = victim;
    auto own = await<PlayerRecord>([&](auto d) { client.lireami("Victime", std::move(d)); });
    ASSERT_TRUE(own.ok());
    // The same lireami call that gave the intruder empty fields gives the owner the e-mail and the
    // friends.
    EXPECT_EQ(own->adressemail, "joueur@exemple.fr");
    EXPECT_EQ(own->amis, "Awa+Kofi");
    EXPECT_EQ(call([&](auto d) { client.incScoreZone("Bleu", 15, 5, std::move(d)); }).value(), "True");
    EXPECT_EQ(call([&](auto d) { client.retirerabonnement("id-victime", std::move(d)); }).value(), "True");
    // Zone 9 from SetUp was the only subscription, so nothing may be left.
    EXPECT_TRUE(backend.store().subscribedZones("id-victime").empty());
}

TEST_F(SenderProof, PublicOperationsNeedNoCredential) {
    jeton.clear();
    // A client needs some of these before it has an account, such as asking whether a name is
    // taken, so the credential check must not reach them.
    for (const std::string& form : {requests::ispseudoexiste("Victime"), requests::meilleurjoueurstat(),
                                    requests::getAllInfoZone(), requests::getDernierProfil()})
        EXPECT_EQ(status(form), 200) << form;
}

} // namespace
} // namespace semailles::backend::testing
