// POST /rooms/result: the room service reports the matches it refereed, and the backend books each
// once. Nobody without the service's credential books anything, and a player's own claims never
// reach the booked record.
#include "form_encode.h"
#include "in_process_backend.h"
#include "online/form_builder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

namespace semailles::backend::testing {
namespace {

using Json = nlohmann::json;

const std::string kCredential = "room-service-credential-of-the-test-0123456789";

HttpSettings withCredential(std::optional<std::string> credential) {
    HttpSettings settings;
    settings.serviceCredential = std::move(credential);
    return settings;
}

class RefereedResultsTest : public ::testing::Test {
  protected:
    TestStore where;
    InProcessBackend backend{where, withCredential(kCredential)};
    httplib::Client raw{"127.0.0.1", backend.port()};

    std::pair<int, std::string> post(const std::string& path, const std::string& form) {
        auto res = raw.Post(path, form, "application/x-www-form-urlencoded");
        if (!res) return {0, "no answer"};
        return {res->status, res->body};
    }
    std::string joueur(const std::string& form) { return post("/connectunity/joueur.php", form).second; }
    // A signed-in account with its kept team; its credential.
    std::string open(const std::string& pseudo, const std::string& team) {
        const std::string answer = joueur("methode=creer&pseudo=" + encode(pseudo) +
                                          "&email=j%40exemple.fr&mdp=mdp_1&nompays=Senegal");
        const std::string jeton = answer.substr(answer.find('\n') + 1);
        backend.store().keepTeam(pseudo, team == "Rouge" ? Team::Rouge : Team::Bleu);
        return jeton;
    }
    // An account's record as its owner reads it.
    Json record(const std::string& pseudo, const std::string& jeton) {
        return Json::parse(joueur("methode=lirepseudo&mdp=&pseudo=" + encode(pseudo) + "&jeton=" + jeton))[0];
    }
    Json zones() { return Json::parse(joueur("methode=getAllInfoZone")); }
    std::string report(const std::string& match, const std::string& extra = "",
                       const std::string& credential = kCredential) {
        online::FormBuilder f;
        f.add("service", credential).add("match", match).add("red", "Awa").add("blue", "Kofi");
        return f.body() + "&winner=red&moves=24&variant=NdiriNaMo" + extra;
    }
};

// A border zone of the blue homeland: open to the red team's attack.
int blueBorderZone(const Json& zones) {
    for (const auto& z : zones)
        if (z["royaumeactuelle"] == "Bleu" && z["profondeur"] == 1) return z["numero"].get<int>();
    return -1;
}

std::int64_t score(const Json& zones, int numero, const char* team) {
    for (const auto& z : zones)
        if (z["numero"] == numero) return z[team].get<std::int64_t>();
    return -1;
}

TEST_F(RefereedResultsTest, AMapMatchIsBookedOnceOnlineAndOnItsZone) {
    const std::string awa = open("Awa", "Rouge"), kofi = open("Kofi", "Bleu");
    const int zone = blueBorderZone(zones());
    ASSERT_GT(zone, 0);
    const auto before = score(zones(), zone, "scorerouge");
    const std::string map = "&zone=" + std::to_string(zone) + "&attack=Meteorite&team=Rouge";

    EXPECT_EQ(post("/rooms/result", report("m1", map)), (std::pair<int, std::string>{200, "booked\n"}));
    // The room retries a report whose answer it lost: the same match is never booked twice.
    EXPECT_EQ(post("/rooms/result", report("m1", map)), (std::pair<int, std::string>{200, "already booked\n"}));

    EXPECT_EQ(score(zones(), zone, "scorerouge"), before + 11); // one victory and the meteorite's 10
    const Json awaRecord = record("Awa", awa), kofiRecord = record("Kofi", kofi);
    EXPECT_EQ(awaRecord["victoireenligne"], 1);
    EXPECT_EQ(awaRecord["victoire"], 0); // what its devices post stays theirs
    EXPECT_EQ(kofiRecord["defaiteenligne"], 1);
    // The card and the best player count both.
    EXPECT_EQ(post("/identity/check", "userId=Awa&proof=" + awa).second, "proven\n{\"victoire\":1,\"defaite\":0}\n");
    EXPECT_EQ(joueur("methode=meilleurjoueurstat"), "[{\"victoire\":1,\"defaite\":0}]");

    // An online match (no zone) of the other winner.
    std::string online = report("m2");
    online.replace(online.find("winner=red"), 10, "winner=blue");
    EXPECT_EQ(post("/rooms/result", online), (std::pair<int, std::string>{200, "booked\n"}));
    EXPECT_EQ(record("Kofi", kofi)["victoireenligne"], 1);
    EXPECT_EQ(score(zones(), zone, "scorerouge"), before + 11);
}

TEST_F(RefereedResultsTest, ADefenceWinAndAWinOverALeaverCountAsALightning) {
    open("Awa", "Rouge");
    open("Kofi", "Bleu");
    const int zone = blueBorderZone(zones());
    const auto before = score(zones(), zone, "scorebleu");
    std::string form = report("d1", "&zone=" + std::to_string(zone) + "&attack=Meteorite&team=Rouge");
    form.replace(form.find("winner=red"), 10, "winner=blue");
    EXPECT_EQ(post("/rooms/result", form).first, 200);
    EXPECT_EQ(score(zones(), zone, "scorebleu"), before + 6);
    // So does the attacker's win over a defender who left, whatever the attack.
    const auto red = score(zones(), zone, "scorerouge");
    EXPECT_EQ(post("/rooms/result", report("d2", "&forfeit=1&zone=" + std::to_string(zone) + "&attack=Meteorite&team=Rouge")).first, 200);
    EXPECT_EQ(score(zones(), zone, "scorerouge"), red + 6);
}

TEST_F(RefereedResultsTest, ALockedZoneOrAnotherTeamThanTheAttackersBooksTheMatchButNoPoints) {
    open("Awa", "Rouge");
    open("Kofi", "Bleu");
    int locked = -1;
    for (const auto& z : zones())
        if (z["royaumeactuelle"] == "Bleu" && z["profondeur"] == 4) locked = z["numero"].get<int>();
    ASSERT_GT(locked, 0);
    EXPECT_EQ(post("/rooms/result", report("l1", "&zone=" + std::to_string(locked) + "&attack=Fleche&team=Rouge")),
              (std::pair<int, std::string>{200, "booked\nzone locked: no points\n"}));
    EXPECT_EQ(score(zones(), locked, "scorerouge"), 0);
    // Awa's team is kept red: an attack room that names her blue moves no zone.
    const int border = blueBorderZone(zones());
    const auto before = score(zones(), border, "scorebleu");
    EXPECT_EQ(post("/rooms/result", report("l2", "&zone=" + std::to_string(border) + "&attack=Fleche&team=Bleu")),
              (std::pair<int, std::string>{200, "booked\nteam refused: not the attacker's\n"}));
    EXPECT_EQ(score(zones(), border, "scorebleu"), before);
}

// Whoever does not hold the service's credential books nothing, whatever else it sends.
TEST_F(RefereedResultsTest, NoReportWithoutTheCredentialOrWithBadFieldsChangesAnything) {
    const std::string awa = open("Awa", "Rouge");
    open("Kofi", "Bleu");
    const int zone = blueBorderZone(zones());
    const std::string map = "&zone=" + std::to_string(zone) + "&attack=Meteorite&team=Rouge";
    const Json zonesBefore = zones();
    std::string sameLength = kCredential;
    sameLength.back() = 'x';
    const struct {
        const char* what;
        std::string form;
        int status;
    } cases[] = {
        {"no credential", report("h1", map, "").replace(0, 8, "nothing="), 403},
        {"an empty credential", report("h2", map, ""), 403},
        {"a credential one letter off", report("h3", map, sameLength), 403},
        {"the player's own credential", report("h4", map, awa), 403},
        {"the same player on both sides", "service=" + encode(kCredential) + "&match=h5&red=Awa&blue=Awa&winner=red&moves=3&variant=Avion", 400},
        {"no winner", "service=" + encode(kCredential) + "&match=h6&red=Awa&blue=Kofi&moves=3&variant=Avion", 400},
        {"no move played", "service=" + encode(kCredential) + "&match=h7&red=Awa&blue=Kofi&winner=red&moves=0&variant=Avion", 400},
        {"an unknown attack", report("h8", "&zone=" + std::to_string(zone) + "&attack=Bombe&team=Rouge"), 400},
        {"a zone off the map", report("h9", "&zone=999&attack=Fleche&team=Rouge"), 400},
        {"a zone without its attacker's team", report("h11", "&zone=" + std::to_string(zone) + "&attack=Fleche"), 400},
        {"a match id that is no id", report("h 10", map), 400},
    };
    for (const auto& c : cases) EXPECT_EQ(post("/rooms/result", c.form).first, c.status) << c.what;
    EXPECT_EQ(zones(), zonesBefore);
    EXPECT_EQ(record("Awa", awa)["victoireenligne"], 0);
    EXPECT_EQ(joueur("methode=meilleurjoueurstat"), "[{\"victoire\":0,\"defaite\":0}]");
}

// The game plays random matches under its device's push id: the account that holds it is booked.
TEST_F(RefereedResultsTest, APushIdPlaysForTheAccountThatHoldsIt) {
    const Json device = Json::parse(joueur("methode=inscrirePush"))[0];
    const std::string pushId = device["idonesignal"], pushToken = device["pushtoken"];
    const std::string answer = joueur("methode=creer&pseudo=Ama&email=j%40exemple.fr&mdp=mdp_1&nompays=Senegal"
                                      "&idonesignal=" + pushId + "&pushtoken=" + pushToken);
    const std::string ama = answer.substr(answer.find('\n') + 1);
    open("Kofi", "Bleu");
    online::FormBuilder f;
    f.add("service", kCredential).add("match", "p1").add("red", pushId).add("blue", "Kofi");
    EXPECT_EQ(post("/rooms/result", f.body() + "&winner=red&moves=5&variant=Avion").second, "booked\n");
    EXPECT_EQ(record("Ama", ama)["victoireenligne"], 1);
    // A push id no account holds books nothing on its side.
    online::FormBuilder g;
    g.add("service", kCredential).add("match", "p2").add("red", "p-" + std::string(32, '0')).add("blue", "Kofi");
    EXPECT_EQ(post("/rooms/result", g.body() + "&winner=red&moves=5&variant=Avion").second, "booked\n");
    EXPECT_EQ(backend.store().findAccount("Kofi")->booked.defaite, 2);
    EXPECT_EQ(record("Ama", ama)["victoireenligne"], 1);
}

// Two accounts of one player could play each other as fast as their clients send moves, in many rooms
// at once: the wins the rooms report are paced as claims are, and the flood moves the zone by what
// the first matches earned only.
TEST_F(RefereedResultsTest, AFloodOfReportsForOneWinnerIsPacedAsAnyClaim) {
    InProcessBackend paced{where, withCredential(kCredential), 0, {0, 0}, std::chrono::seconds(25), ClaimRates{}};
    for (const char* name : {"Awa", "Kofi"}) ASSERT_TRUE(paced.store().createAccount({name, {}, "", {}, "", "", {}}));
    paced.store().keepTeam("Awa", Team::Rouge);
    paced.store().keepTeam("Kofi", Team::Bleu);
    httplib::Client client("127.0.0.1", paced.port());
    const int zone = blueBorderZone(zones());
    auto scoreRouge = [&] {
        auto res = client.Post("/connectunity/joueur.php", "methode=getAllInfoZone", "application/x-www-form-urlencoded");
        return score(Json::parse(res->body), zone, "scorerouge");
    };
    const auto before = scoreRouge();
    int booked = 0, paced429 = 0;
    for (int i = 0; i < 32; ++i) {
        auto res = client.Post("/rooms/result",
                               report("flood" + std::to_string(i), "&zone=" + std::to_string(zone) + "&attack=Meteorite&team=Rouge"),
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        booked += res->status == 200;
        paced429 += res->status == 429;
    }
    EXPECT_EQ(booked, 3); // a new account's first matches
    EXPECT_EQ(paced429, 29);
    EXPECT_EQ(paced.store().findAccount("Awa")->booked.victoire, 3);
    EXPECT_EQ(scoreRouge(), before + 3 * 11);
}

TEST_F(RefereedResultsTest, WithoutACredentialConfiguredBookingIsOff) {
    InProcessBackend off{where, withCredential(std::nullopt)};
    httplib::Client client("127.0.0.1", off.port());
    auto res = client.Post("/rooms/result", report("o1"), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    EXPECT_EQ(res->body, "booking off\n");
}

TEST_F(RefereedResultsTest, RacingCopiesOfOneReportBookItOnce) {
    const std::string awa = open("Awa", "Rouge");
    open("Kofi", "Bleu");
    const std::string form = report("race", "&zone=" + std::to_string(blueBorderZone(zones())) + "&attack=Eclair&team=Rouge");
    std::atomic<int> booked{0};
    std::vector<std::thread> senders;
    for (int i = 0; i < 8; ++i)
        senders.emplace_back([&] {
            httplib::Client client("127.0.0.1", backend.port());
            auto res = client.Post("/rooms/result", form, "application/x-www-form-urlencoded");
            if (res && res->body == "booked\n") ++booked;
        });
    for (auto& t : senders) t.join();
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(record("Awa", awa)["victoireenligne"], 1);
}

} // namespace
} // namespace semailles::backend::testing
