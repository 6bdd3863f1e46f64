/*
 * Plays the zone war against a running backend over HTTP, mostly through the game's own client.
 * The helpers sign in as a team's player or as the holder of a push id, send one request, wait for
 * its answer and return plain values. Signing in works by replacing jeton, so whoever signed in
 * last stays the sender until another helper changes it. The tests follow team balance, attacks
 * and captures, subscriptions and alerts, and finally compare the zone list the server sends with
 * what its store holds.
 */
#include "backend_fixture.h"

#include "online/backend_requests.h"
#include "server/backend/zone_board.h"

#include <httplib.h>

#include <functional>
#include <map>
#include <thread>

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;
using online::Answer;
using online::ZoneRecord;

class World : public BackendTest {
protected:
    void SetUp() override { openAs("carte"); }
    // Signs in as the account that holds the push id, making it on first use.
    void holderOf(const std::string& id) {
        // operator[] inserts an empty credential the first time an id is seen, and that emptiness
        // triggers the sign-up. Later calls only switch jeton back to the saved account.
        auto& credential = holders_[id];
        if (credential.empty()) credential = open("holder-" + id, requests::PushFields{id, "token"});
        jeton = credential;
    }
    std::map<std::string, std::string> holders_;

    std::vector<ZoneRecord> zones() {
        auto z = await<std::vector<ZoneRecord>>([&](auto d) { client.getAllInfoZone(std::move(d)); });
        EXPECT_TRUE(z.ok());
        // On failure the callers still get 32 blank records, so an index such as z[3] stays in
        // range and the test fails without crashing.
        return z.ok() ? z.value() : std::vector<ZoneRecord>(32);
    }
    // A zone report by a player of that team: an account keeps the team of its first report.
    void inc(std::string_view blason, int numero, int points) {
        jeton = playerOf(blason);
        // A failed ASSERT here leaves only this helper, not the test that called it. The reporting
        // player also stays signed in afterwards.
        ASSERT_EQ(call([&](auto d) { client.incScoreZone(blason, numero, points, std::move(d)); }).value(), "True");
    }
    std::string playerOf(std::string_view blason) {
        // One account per team is enough for all reports, since an account cannot change sides.
        auto& credential = players_[std::string(blason)];
        if (credential.empty()) credential = open("joueur-" + std::string(blason));
        return credential;
    }
    std::map<std::string, std::string> players_;
    std::vector<std::int64_t> subscribed(std::string_view id) {
        auto s = await<std::vector<std::int64_t>>([&](auto d) { client.getAllZonesSuscribed(id, std::move(d)); });
        EXPECT_TRUE(s.ok());
        return s.ok() ? s.value() : std::vector<std::int64_t>{};
    }
    std::vector<std::string> subscribers(int numero, std::string_view attackerBlason) {
        auto s = await<std::vector<std::string>>(
            [&](auto d) { client.getAbonnesByZone(numero, attackerBlason, std::move(d)); });
        EXPECT_TRUE(s.ok());
        return s.ok() ? s.value() : std::vector<std::string>{};
    }
};

TEST_F(World, TeamsStayBalanced) {
    int rouge = 0, bleu = 0;
    jeton.clear(); // devices not signed in: each is given a team
    for (int i = 0; i < 7; ++i) {
        auto team = await<std::string>([&](auto d) { client.getDernierProfil(std::move(d)); });
        ASSERT_TRUE(team.ok());
        (team.value() == "Rouge" ? rouge : bleu)++;
        // Checked after every single answer, so the teams may never drift apart and even out
        // later.
        EXPECT_LE(std::abs(rouge - bleu), 1);
    }
    // Simultaneous sign-ups too.
    std::vector<std::string> answers(24);
    std::vector<std::thread> threads;
    // i is captured by value because the loop changes it, and answers by reference. Each thread
    // writes only its own element, and the vector is not resized, so no lock is needed.
    for (std::size_t i = 0; i < answers.size(); ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", backend.port());
            auto res = c.Post("/connectunity/joueur.php", requests::getDernierProfil(), "application/x-www-form-urlencoded");
            answers[i] = res ? res->body : "";
        });
    for (auto& t : threads) t.join();
    // Anything without "Rouge" counts as Bleu, even the empty body of a failed request, so a run
    // of failures would tip the balance. With 7 + 24 = 31 devices, the best possible split is 16
    // to 15.
    for (const auto& a : answers) (a.find("Rouge") != std::string::npos ? rouge : bleu)++;
    EXPECT_EQ(rouge + bleu, 31);
    EXPECT_LE(std::abs(rouge - bleu), 1);
}

TEST_F(World, ThirtyTwoZonesInTheirInitialState) {
    auto z = zones();
    ASSERT_EQ(z.size(), 32u);
    for (std::size_t i = 0; i < z.size(); ++i) {
        const ZoneInfo& info = backend.zones().zones[i];
        EXPECT_EQ(z[i].royaumeactuelle, teamName(info.royaumeProprietaire));
        EXPECT_EQ(z[i].scorerouge, 0);
        // In an answer this field carries the hold that is left, not a fixed requirement. It
        // equals the strength only while the zone is untouched, which is also why the gauge reads
        // 1.
        EXPECT_EQ(z[i].nbvictoirerequise, info.strength);
        EXPECT_DOUBLE_EQ(z[i].etatjauge, 1.0);
        EXPECT_EQ(z[i].profondeur, info.profondeur);
        EXPECT_EQ(z[i].isactiver, info.profondeur == 1) << i; // only the border is open at first
        EXPECT_EQ(z[i].isnotifsent, "false");
    }
}

TEST_F(World, AttacksWearAZoneDownAndTakeIt) {
    // Zone 3 is a red border zone of strength 20; zone 2 lies behind it.
    inc("Bleu", 3, 6);
    auto z = zones();
    EXPECT_EQ(z[3].scorebleu, 6);
    // 20 - 6 = 14 points are left, and 14 / 20 gives the gauge of 0.7.
    EXPECT_EQ(z[3].nbvictoirerequise, 14);
    EXPECT_DOUBLE_EQ(z[3].etatjauge, 0.7);
    EXPECT_EQ(z[3].royaumeactuelle, "Rouge");

    inc("Rouge", 3, 2); // the holder reinforces
    EXPECT_EQ(zones()[3].nbvictoirerequise, 16);
    inc("Rouge", 3, 50); // never above full strength
    EXPECT_EQ(zones()[3].nbvictoirerequise, 20);

    EXPECT_FALSE(zones()[2].isactiver);
    inc("Bleu", 3, 11);
    inc("Bleu", 3, 11); // 20 - 11 - 11 < 0: taken
    z = zones();
    EXPECT_EQ(z[3].royaumeactuelle, "Bleu");
    EXPECT_EQ(z[3].nbvictoirerequise, 5); // a quarter of 20: fragile, under threat
    EXPECT_DOUBLE_EQ(z[3].etatjauge, 0.25);
    EXPECT_EQ(z[3].scorebleu, 28);
    // Scores add up every reported point, even those that the cap on the hold threw away: 2 + 50 =
    // 52 for red, and 6 + 11 + 11 = 28 for blue.
    EXPECT_EQ(z[3].scorerouge, 52);
    EXPECT_TRUE(z[3].isactiver);
    EXPECT_TRUE(z[2].isactiver); // the front moved into the red homeland
    EXPECT_FALSE(z[1].isactiver);
}

TEST_F(World, LockedZonesCountScoresButHoldFirm) {
    inc("Bleu", 0, 40); // zone 0 is deep in the red homeland
    auto z = zones();
    EXPECT_EQ(z[0].scorebleu, 40);
    EXPECT_EQ(z[0].royaumeactuelle, "Rouge");
    // The hold stays at 60 although 40 points were reported, because the zone is not open. Only
    // the score moves.
    EXPECT_EQ(z[0].nbvictoirerequise, 60);
    EXPECT_FALSE(z[0].isactiver);
}

TEST_F(World, SubscriptionsPerPushIdAndTeam) {
    holderOf("id-a");
    EXPECT_TRUE(subscribed("id-a").empty());
    ASSERT_EQ(call([&](auto d) { client.sabonner(7, "id-a", "Rouge", std::move(d)); }).value(), "True");
    EXPECT_EQ(subscribed("id-a"), (std::vector<std::int64_t>{7}));
    ASSERT_EQ(call([&](auto d) { client.sabonner(9, "id-a", "Rouge", std::move(d)); }).value(), "True"); // one zone at a time
    EXPECT_EQ(subscribed("id-a"), (std::vector<std::int64_t>{9}));

    holderOf("id-b");
    // This subscribes id-b to all 32 zones, zone 9 included. It happens before id-c subscribes to
    // zone 9, which fixes the order expected below.
    ASSERT_EQ(call([&](auto d) { client.sabonnerAllZones(3, "id-b", "Bleu", std::move(d)); }).value(), "True");
    EXPECT_EQ(subscribed("id-b").size(), 32u);
    holderOf("id-c");
    ASSERT_EQ(call([&](auto d) { client.sabonner(9, "id-c", "Bleu", std::move(d)); }).value(), "True");

    // An attacker of team Rouge alerts the Bleu subscribers, oldest first, and the reverse.
    EXPECT_EQ(subscribers(9, "Rouge"), (std::vector<std::string>{"id-b", "id-c"}));
    EXPECT_EQ(subscribers(9, "Bleu"), (std::vector<std::string>{"id-a"}));
    // The only subscriber of zone 8 is id-b, who is on the attacker's own side, so the list is
    // empty.
    EXPECT_TRUE(subscribers(8, "Bleu").empty());
    auto z = zones();
    // Asking for the subscribers is itself what marks the zone as notified. The zones must
    // therefore be read after the calls above.
    EXPECT_EQ(z[9].isnotifsent, "true");
    EXPECT_EQ(z[9].datedernierenotif, "2026-01-02 03:04:05");
    EXPECT_EQ(z[8].isnotifsent, "false"); // nobody to alert there

    // Signs in as id-b again, because id-c was the last holder to sign in. Ending id-b's
    // subscription must leave id-c's in place.
    holderOf("id-b");
    ASSERT_EQ(call([&](auto d) { client.retirerabonnement("id-b", std::move(d)); }).value(), "True");
    EXPECT_TRUE(subscribed("id-b").empty());
    EXPECT_EQ(subscribers(9, "Rouge"), (std::vector<std::string>{"id-c"}));
}

// The zone read is answered from memory: after each kind of zone write, and after writes that
// race each other, it must still say what the store holds.
TEST_F(World, TheZoneReadSaysWhatTheStoreHoldsAfterEveryWrite) {
    httplib::Client raw("127.0.0.1", backend.port());
    auto readAnswer = [&] {
        auto res = raw.Post("/connectunity/joueur.php", "methode=getAllInfoZone", "application/x-www-form-urlencoded");
        // The fallback text can never equal a zone list, so a failed request shows up as a
        // mismatch.
        return res && res->status == 200 ? res->body : std::string("no answer");
    };
    // Reads the store directly and formats the result with the server's own function, so the two
    // texts can be compared as whole strings.
    auto stored = [&] { return zoneListJson(backend.zones(), backend.store().zoneStates(backend.zones())); };
    ASSERT_EQ(readAnswer(), stored()); // the first read fills the memory

    // Gives the attack alert further down somebody to find: a Rouge subscriber of zone 3, whom an
    // attack by Bleu alerts.
    holderOf("id-z");
    ASSERT_EQ(call([&](auto d) { client.sabonner(3, "id-z", "Rouge", std::move(d)); }).value(), "True");
    // The entries run in this order and build on each other. Red's 4 points leave the hold at its
    // cap of 20, so blue's three reports of 9 go 20, 11, 2 and then take the zone.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"a red report", [&] { inc("Rouge", 3, 4); }},
        {"a blue report that takes the zone", [&] { for (int i = 0; i < 3; ++i) inc("Bleu", 3, 9); }},
        {"a locked zone's score", [&] { inc("Bleu", 0, 7); }},
        {"an attack alert", [&] { EXPECT_EQ(subscribers(3, "Bleu"), std::vector<std::string>{"id-z"}); }},
        {"reports racing each other", [&] {
             // Both accounts are made before the threads start. The threads then only look up
             // credentials in players_, which has no lock and must not gain entries while they
             // run.
             playerOf("Rouge");
             playerOf("Bleu");
             std::vector<std::thread> racers;
             // Even threads report for Rouge on zone 3 and odd ones for Bleu on zone 3 + 8 = 11.
             // Each side sends 4 threads x 10 reports x 3 points = 120 points.
             for (int t = 0; t < 8; ++t)
                 racers.emplace_back([&, t] {
                     // Each racer has its own connection, so the requests really overlap at the
                     // server.
                     httplib::Client c("127.0.0.1", backend.port());
                     for (int i = 0; i < 10; ++i)
                         c.Post("/connectunity/joueur.php",
                                requests::incScoreZone(t % 2 ? "Bleu" : "Rouge", 3 + 8 * (t % 2), 3) + "&jeton=" +
                                    playerOf(t % 2 ? "Bleu" : "Rouge"),
                                "application/x-www-form-urlencoded");
                 });
             // All reports must have been answered before the comparison, or the store could
             // change between the two reads.
             for (auto& r : racers) r.join();
         }},
    };
    for (const auto& [what, write] : writes) {
        write();
        EXPECT_EQ(readAnswer(), stored()) << "after " << what;
    }
}

TEST_F(World, HealthAnswersWhileTheStoreIsReachable) {
    httplib::Client c("127.0.0.1", backend.port());
    auto res = c.Get("/health");
    // The result is empty when no response came at all, so it must be tested before the status is
    // read.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

} // namespace
} // namespace semailles::backend::testing
