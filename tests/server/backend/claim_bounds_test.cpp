// What a player claims alone (matches against the computer, which no server sees) is held to what
// matches could have produced, over real sockets, on the backend's own rates and a clock the test
// moves.
#include "in_process_backend.h"
#include "online/backend_requests.h"
#include "form_encode.h"
#include "server/backend/games_identity.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <thread>

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;
using Json = nlohmann::json;

const std::int64_t kMatch = ClaimRates{}.matchMillis;


class ClaimBoundsTest : public ::testing::Test {
  protected:
    static ClaimRates rates(std::atomic<std::int64_t>& clock) {
        ClaimRates r;
        r.nowMillis = [&clock] { return clock.load(); };
        return r;
    }

    std::atomic<std::int64_t> clock{1'800'000'000'000};
    TestStore where;
    InProcessBackend backend{where, {}, 0, {0, 0}, std::chrono::seconds(25), rates(clock)};
    httplib::Client http{"127.0.0.1", backend.port()};

    httplib::Result post(const std::string& form, const std::string& path = "/connectunity/joueur.php") {
        return http.Post(path, form, "application/x-www-form-urlencoded");
    }
    int status(const std::string& form, const std::string& path = "/connectunity/joueur.php") {
        auto res = post(form, path);
        return res ? res->status : 0;
    }
    // A new account's credential.
    std::string open(const std::string& pseudo) {
        auto res = post(requests::creer(pseudo, "", "mdp_1", "Mali", std::nullopt));
        EXPECT_TRUE(res && res->status == 200) << pseudo;
        return res ? res->body.substr(res->body.find('\n') + 1) : std::string();
    }
    static std::string signed_(const std::string& form, const std::string& jeton) { return form + "&jeton=" + jeton; }
    std::string teamOf(const std::string& jeton) {
        auto res = post(signed_(requests::getDernierProfil(), jeton));
        return res && res->status == 200 ? Json::parse(res->body)[0]["nomequipe"].get<std::string>() : "";
    }
    std::vector<ZoneState> zones() { return backend.store().zoneStates(backend.zones()); }
    Counters counters(const std::string& pseudo) { return backend.store().findAccount(pseudo)->counters; }
    void wait(std::int64_t matches) { clock += matches * kMatch; }
};

bool sameZones(const std::vector<ZoneState>& a, const std::vector<ZoneState>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].scorerouge != b[i].scorerouge || a[i].scorebleu != b[i].scorebleu || a[i].hold != b[i].hold ||
            a[i].royaumeactuelle != b[i].royaumeactuelle)
            return false;
    return true;
}

TEST_F(ClaimBoundsTest, ASignedInPlayerKeepsTheTeamItWasGivenFirst) {
    std::string first = open("premier"), second = open("second");
    std::string team = teamOf(first);
    ASSERT_FALSE(team.empty());
    EXPECT_NE(teamOf(second), team); // the teams stay balanced
    for (int i = 0; i < 5; ++i) EXPECT_EQ(teamOf(first), team);
    // An account whose device got its team before signing in keeps the team of its first accepted
    // report; a refused one chooses nothing.
    std::string old = open("ancien");
    ASSERT_EQ(status(signed_(requests::incScoreZone("Rouge", 16, 1000), old)), 429);
    ASSERT_EQ(status(signed_(requests::incScoreZone("Bleu", 15, 1), old)), 200);
    EXPECT_EQ(teamOf(old), "Bleu");
    EXPECT_EQ(status(signed_(requests::incScoreZone("Rouge", 16, 1), old)), 403);
}

// The flood that turned the whole map in 1.6 s: 32 reports of 1000 points, every zone.
TEST_F(ClaimBoundsTest, AZoneFloodMovesNothing) {
    std::string jeton = open("inondeur");
    std::string own = teamOf(jeton);
    std::string other = own == "Rouge" ? "Bleu" : "Rouge";
    auto before = zones();
    const struct {
        const char* what;
        std::string team;
        int inc;
        int status;
    } floods[] = {
        {"for the other team", other, 1000, 403},
        {"for its own team", own, 1000, 429}, // a report of 1000 points carries 990 matches
    };
    for (const auto& flood : floods) {
        for (const ZoneInfo& zone : backend.zones().zones)
            EXPECT_EQ(status(signed_(requests::incScoreZone(flood.team, zone.numero, flood.inc), jeton)), flood.status)
                << flood.what << " zone " << zone.numero;
        EXPECT_TRUE(sameZones(zones(), before)) << flood.what;
    }
}

TEST_F(ClaimBoundsTest, ZonePointsComeNoFasterThanMatches) {
    std::string jeton = open("conquerant");
    std::string team = teamOf(jeton);
    const int zone = team == "Rouge" ? 16 : 15; // a border zone of the other homeland
    const std::size_t index = static_cast<std::size_t>(*backend.zones().indexOf(zone));
    // One match with the largest attack bonus: 11 points. A new account starts with three matches.
    auto report = [&] { return status(signed_(requests::incScoreZone(team, zone, 11), jeton)); };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(report(), 200) << i;
    auto spent = zones();
    EXPECT_EQ(report(), 429);
    EXPECT_TRUE(sameZones(zones(), spent));
    wait(1);
    EXPECT_EQ(report(), 200);
    EXPECT_EQ(report(), 429);
    // Three wins in one report (the map keeps them until its next visit) need three matches' time.
    auto three = [&] { return status(signed_(requests::incScoreZone(team, zone, 13), jeton)); };
    wait(2);
    EXPECT_EQ(three(), 429);
    wait(1);
    EXPECT_EQ(three(), 200);
    auto z = zones()[index];
    EXPECT_EQ(team == "Rouge" ? z.scorerouge : z.scorebleu, 4 * 11 + 13);
}

TEST_F(ClaimBoundsTest, ReportsSentAllAtOnceSpendTheAllowanceOnce) {
    std::string jeton = open("presse");
    std::string team = teamOf(jeton);
    std::vector<int> answers(32);
    std::vector<std::thread> senders;
    for (std::size_t i = 0; i < answers.size(); ++i)
        senders.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", backend.port());
            auto res = c.Post("/connectunity/joueur.php", signed_(requests::incScoreZone(team, 15, 11), jeton),
                              "application/x-www-form-urlencoded");
            answers[i] = res ? res->status : 0;
        });
    for (auto& s : senders) s.join();
    EXPECT_EQ(std::count(answers.begin(), answers.end(), 200), 3);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), 429), 29);
    auto z = zones()[static_cast<std::size_t>(*backend.zones().indexOf(15))];
    EXPECT_EQ(team == "Rouge" ? z.scorerouge : z.scorebleu, 3 * 11);
}

TEST_F(ClaimBoundsTest, CountersBeyondTheGameOrTheTimeAreRefusedAndChangeNothing) {
    std::string jeton = open("compteur");
    auto majinfo = [&](Counters c) {
        return status(signed_(requests::majinfojoueur("compteur", {c.victoire, c.defaite, c.score, c.meilleurscore}),
                              jeton));
    };
    const struct {
        const char* what;
        Counters claimed;
        int status;
    } impossible[] = {
        {"two billion wins", {2000000000, 0, 0, 0}, 429},
        {"a best score beyond a match's", {1, 0, 20000, 20000}, 400},
        {"a best score beyond the total", {1, 0, 100, 200}, 400},
        {"a total beyond the matches counted", {1, 1, 30000, 500}, 400},
        {"four matches at once", {2, 2, 400, 150}, 429},
    };
    for (const auto& claim : impossible) {
        EXPECT_EQ(majinfo(claim.claimed), claim.status) << claim.what;
        Counters stored = counters("compteur");
        EXPECT_EQ(stored.victoire + stored.defaite + stored.score + stored.meilleurscore, 0) << claim.what;
    }
    auto best = post("methode=meilleurjoueurstat");
    ASSERT_TRUE(best);
    EXPECT_EQ(Json::parse(best->body)[0]["victoire"], 0);

    EXPECT_EQ(majinfo({2, 1, 600, 300}), 200);
    EXPECT_EQ(counters("compteur").victoire, 2);
    EXPECT_EQ(majinfo({3, 1, 700, 300}), 429);
    wait(1);
    EXPECT_EQ(majinfo({3, 1, 700, 300}), 200);
    // A second device keeps its own, lower counters: it may post them, and the first device going
    // back up to what it had claimed costs nothing.
    EXPECT_EQ(majinfo({1, 0, 100, 100}), 200);
    EXPECT_EQ(counters("compteur").victoire, 1);
    EXPECT_EQ(majinfo({3, 1, 700, 300}), 200);
    EXPECT_EQ(counters("compteur").victoire, 3);
}

// A device that played offline before its account existed brings more matches than a new account
// holds: its record is taken once the account has lived long enough for them.
TEST_F(ClaimBoundsTest, AHistoryBeyondTheFirstAllowanceGoesThroughOnceItsTimeHasCome) {
    std::string jeton = open("historien");
    auto history = [&] { return status(signed_(requests::majinfojoueur("historien", {8, 2, 900, 200}), jeton)); };
    EXPECT_EQ(history(), 429);
    EXPECT_EQ(counters("historien").victoire, 0);
    wait(6);
    EXPECT_EQ(history(), 429); // the game tries again after each match
    wait(1);
    EXPECT_EQ(history(), 200);
    EXPECT_EQ(counters("historien").victoire, 8);
}

TEST_F(ClaimBoundsTest, SavedTimeIsCappedAtADayOfPlay) {
    std::string jeton = open("dormeur");
    ASSERT_EQ(status(signed_(requests::majinfojoueur("dormeur", {1, 0, 0, 0}), jeton)), 200);
    wait(30 * ClaimRates{}.savedMatches); // a month away
    const std::int32_t day = static_cast<std::int32_t>(ClaimRates{}.savedMatches);
    EXPECT_EQ(status(signed_(requests::majinfojoueur("dormeur", {2 + day, 0, 0, 0}), jeton)), 429);
    EXPECT_EQ(status(signed_(requests::majinfojoueur("dormeur", {1 + day, 0, 0, 0}), jeton)), 200);
}

TEST_F(ClaimBoundsTest, LeaderboardPostsStayInTheGamesRangesAndPace) {
    auto signin = post("name=joueuse", "/games/signin");
    ASSERT_TRUE(signin && signin->status == 200);
    std::string token = Json::parse(signin->body)["token"].get<std::string>();
    int sent = 0;
    auto scores = [&](std::int64_t score, int count) {
        Json posts = Json::array();
        for (int i = 0; i < count; ++i)
            // Appended rather than "p" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
            posts.push_back({{"id", std::string("p").append(std::to_string(sent++))}, {"board", "victoires"},
                             {"score", score}});
        return status("name=joueuse&token=" + token + "&posts=" + encode(posts.dump()),
                      "/games/scores");
    };
    EXPECT_EQ(scores((std::int64_t{1} << 53) - 1, 1), 400);
    EXPECT_EQ(scores(std::int64_t{1} << 31, 1), 400);
    EXPECT_TRUE(backend.store().readBoard("victoires", 10, "").top.empty());
    // A match's end posts at most eight scores; a new player starts with three matches of them.
    EXPECT_EQ(scores(2147483647, 24), 200);
    EXPECT_EQ(scores(5, 1), 429);
    wait(1);
    EXPECT_EQ(scores(5, 8), 200);
    EXPECT_EQ(scores(5, 1), 429);
}

} // namespace
} // namespace semailles::backend::testing
