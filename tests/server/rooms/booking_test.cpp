// The results of refereed matches are booked from the room service's reports: an honest pair of players
// finishes its match and is booked once, online and on its zone; what hostile clients try beside it
// moves no zone and no record.
#include "board/layouts.h"
#include "tests/match/shortest_end.h"
#include "server/rooms/backend_post.h"
#include "tests/server/backend/in_process_backend.h"
#include "tests/server/rooms/booking_servers.h"
#include "tests/server/rooms/match_table.h"
#include "tests/server/rooms/server_fixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace semailles::rooms_test {
namespace {

using board::HoleCoord;
using board::Side;
using Json = nlohmann::json;

constexpr std::int64_t kAvion = 1;
constexpr std::int64_t kBase = 0;

// The quickest end of a match laid from these half-boards, the red side first: its moves and loser.
struct Line {
    std::vector<std::pair<Side, HoleCoord>> moves;
    Side loser = Side::Humain;
};
std::optional<Line> quickestEnd(board::HalfBoard humain, board::HalfBoard bot, board::Mode mode) {
    Line line;
    for (int depth = 1; depth <= 4; ++depth)
        if (match::testing::shortestEnd(humain, bot, Side::Humain, mode, depth, line.moves)) {
            for (const auto& [side, h] : line.moves)
                board::playMove(side == Side::Humain ? humain : bot, side == Side::Humain ? bot : humain, h, mode);
            line.loser = *board::classicLoser(humain, bot);
            return line;
        }
    return std::nullopt;
}

class Booking : public ::testing::Test {
  protected:
    backend::testing::TestStore store;
    backend::testing::InProcessBackend backend{store, backendThatBooks()};
    ServerFixture server{roomsThatReport(), "http://127.0.0.1:" + std::to_string(backend.port())};
    httplib::Client http{"127.0.0.1", backend.port()};
    std::map<std::string, std::string> jetons;

    void SetUp() override {
        for (const auto& [name, team] : {std::pair{"awa", backend::Team::Rouge}, {"kofi", backend::Team::Bleu},
                                         {"mallory", backend::Team::Rouge}, {"eve", backend::Team::Bleu}}) {
            auto res = http.Post("/connectunity/joueur.php",
                                 "methode=creer&pseudo=" + std::string(name) +
                                     "&email=j%40exemple.fr&mdp=mdp_1&nompays=Senegal",
                                 "application/x-www-form-urlencoded");
            ASSERT_TRUE(res && res->status == 200) << name;
            jetons[name] = res->body.substr(res->body.find('\n') + 1);
            backend.store().keepTeam(name, team);
        }
    }

    Player connect(const std::string& user) {
        BeastRoomsClient::Options options;
        options.url = server.url();
        const std::string jeton = jetons.at(user);
        options.proof = [jeton](const std::string&) { return jeton; };
        Player p(std::make_unique<BeastRoomsClient>(options));
        p->connect("0.1", user, user);
        p->joinLobby();
        return p;
    }

    std::string joueur(const std::string& form) {
        auto res = http.Post("/connectunity/joueur.php", form, "application/x-www-form-urlencoded");
        return res ? res->body : std::string();
    }
    Json zones() { return Json::parse(joueur("methode=getAllInfoZone")); }
    // What every account's owner reads of its record.
    Json records() {
        Json all = Json::object();
        for (const auto& [name, jeton] : jetons)
            all[name] = Json::parse(joueur("methode=lirepseudo&mdp=&pseudo=" + name + "&jeton=" + jeton))[0];
        return all;
    }
    std::int64_t booked(const std::string& name) {
        auto account = backend.store().findAccount(name);
        return account ? account->booked.victoire + account->booked.defaite : -1;
    }
    // Waits, in real time, for the backend to have booked this many matches in all.
    bool waitForBookings(std::size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (store.column("SELECT match_id FROM booked_matches").size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Plays the line to its end between the two seated players.
    void play(MatchTable& table, Player& red, Player& blue, const Line& line,
              const MatchTable::Pump& pump) {
        for (const auto& [side, h] : line.moves) {
            Player& other = side == Side::Humain ? blue : red;
            const int seen = other.probe->count("rpc majNomTrouTouche");
            table.touch(side == Side::Humain ? red : blue, table.hole(side, h));
            ASSERT_TRUE(pump([&] { return other.probe->count("rpc majNomTrouTouche") == seen + 1; }));
        }
    }
};

// A zone of the blue homeland on the border: open to the red team's attack.
int blueBorderZone(const Json& zones) {
    for (const auto& z : zones)
        if (z["royaumeactuelle"] == "Bleu" && z["profondeur"] == 1) return z["numero"].get<int>();
    return -1;
}

std::int64_t scoreOf(const Json& zones, int numero, const std::string& team) {
    for (const auto& z : zones)
        if (z["numero"] == numero) return z[team == "Rouge" ? "scorerouge" : "scorebleu"].get<std::int64_t>();
    return -1;
}

RoomCreation attackRoom(const std::string& name, int zone, const std::string& attack, std::int64_t ph,
                        std::int64_t pb) {
    RoomCreation room;
    room.name = name;
    room.maxPlayers = 2;
    room.cleanupCacheOnLeave = true;
    room.properties = {{"m", std::string("Avion")}, {"ph", ph}, {"pb", pb}, {"r", true},
                       {"z", std::int64_t{zone}}, {"a", attack}, {"e", std::string("Rouge")}};
    room.lobbyProperties = {"m", "ph", "pb", "r"};
    return room;
}

TEST_F(Booking, AnHonestPairIsBookedOnceOnlineAndOnItsZone) {
    Player awa = connect("awa"), kofi = connect("kofi");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&awa, &kofi}, c); };
    const Json before = zones();
    const int zone = blueBorderZone(before);
    ASSERT_GT(zone, 0);

    // The attack: awa (red) attacks kofi's zone with a meteorite and the match goes to its end, on
    // the first pair of the attack's layouts that ends quickly.
    std::optional<Line> line;
    std::int64_t ph = 0, pb = 0;
    for (ph = 0; ph < 6 && !line; ++ph)
        for (pb = 0; pb < 6 && !line; ++pb)
            line = quickestEnd(board::initPlateauAleaOnlineMap(static_cast<int>(ph)),
                               board::initPlateauAleaOnlineMap(static_cast<int>(pb)), board::Mode::Avion);
    ASSERT_TRUE(line);
    MatchTable attack(awa, kofi, pump);
    ASSERT_NO_FATAL_FAILURE(attack.seat(attackRoom(std::to_string(zone) + "awa", zone, "Meteorite", ph - 1, pb - 1)));
    ASSERT_NO_FATAL_FAILURE(attack.start(0));
    ASSERT_NO_FATAL_FAILURE(play(attack, awa, kofi, *line, pump));
    ASSERT_TRUE(waitForBookings(1));
    const bool redWon = line->loser == Side::Bot;
    const std::string winner = redWon ? "awa" : "kofi", winnerTeam = redWon ? "Rouge" : "Bleu";
    const Json after = zones();
    EXPECT_EQ(scoreOf(after, zone, winnerTeam), scoreOf(before, zone, winnerTeam) + (redWon ? 11 : 6));
    EXPECT_EQ(records()[winner]["victoireenligne"], 1);
    EXPECT_EQ(records()[redWon ? "kofi" : "awa"]["defaiteenligne"], 1);

    // Then an online match, which moves no zone.
    awa->leaveRoom();
    kofi->leaveRoom();
    ASSERT_TRUE(pump([&] { return awa->room() == nullptr && kofi->room() == nullptr; }));
    auto classic = quickestEnd(*board::planLayout(board::Plan::Base, Side::Humain),
                               *board::planLayout(board::Plan::Base, Side::Bot), board::Mode::Avion);
    ASSERT_TRUE(classic);
    MatchTable online(awa, kofi, pump);
    ASSERT_NO_FATAL_FAILURE(online.seat("amis", kAvion, kBase));
    ASSERT_NO_FATAL_FAILURE(online.start(0));
    ASSERT_NO_FATAL_FAILURE(play(online, awa, kofi, *classic, pump));
    ASSERT_TRUE(waitForBookings(2));
    EXPECT_EQ(zones(), after);
    EXPECT_EQ(booked("awa") + booked("kofi"), 4); // two matches, a win and a defeat each

    // The room reports each match once, and a report sent again is answered and changes nothing.
    for (const std::string& match : store.column("SELECT match_id FROM booked_matches")) {
        auto res = http.Post("/rooms/result",
                             "service=" + rooms::formEncoded(kServiceSecret) + "&match=" + match +
                                 "&red=awa&blue=kofi&winner=red&moves=9&variant=Avion&zone=" + std::to_string(zone) +
                                 "&attack=Meteorite&team=Rouge",
                             "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, "already booked\n");
    }
    EXPECT_EQ(zones(), after);
    EXPECT_EQ(booked("awa") + booked("kofi"), 4);
    EXPECT_EQ(store.column("SELECT match_id FROM booked_matches").size(), 2u);
}

// Beside an honest pair, nothing hostile clients do books anything: their own claims, reports forged
// without the credential, and matches the room did not see end between two players.
TEST_F(Booking, WhatHostileClientsTryMovesNoZoneAndNoRecord) {
    Player mallory = connect("mallory"), eve = connect("eve"), mallory2 = connect("mallory");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&mallory, &eve, &mallory2}, c); };
    const Json zonesBefore = zones();
    const Json recordsBefore = records();
    const int zone = blueBorderZone(zonesBefore);
    auto post = [&](const std::string& path, const std::string& form) {
        auto res = http.Post(path, form, "application/x-www-form-urlencoded");
        return res ? res->status : 0;
    };
    const std::string report = "&match=forged1&red=mallory&blue=eve&winner=red&moves=9&variant=Avion&zone=" +
                               std::to_string(zone) + "&attack=Meteorite";
    // Claims and forged reports, straight to the backend.
    EXPECT_EQ(post("/rooms/result", "service=" + jetons["mallory"] + report), 403) << "the player's own credential";
    EXPECT_EQ(post("/rooms/result", "service=" + std::string(kServiceSecret.size(), 'x') + report), 403)
        << "a guessed credential";
    EXPECT_EQ(post("/rooms/result", report.substr(1)), 403) << "no credential";

    auto classic = quickestEnd(*board::planLayout(board::Plan::Base, Side::Humain),
                               *board::planLayout(board::Plan::Base, Side::Bot), board::Mode::Avion);
    ASSERT_TRUE(classic);
    {
        // One account on both seats plays itself to the end.
        MatchTable alone(mallory, mallory2, pump);
        ASSERT_NO_FATAL_FAILURE(alone.seat("seul", kAvion, kBase));
        ASSERT_NO_FATAL_FAILURE(alone.start(0));
        ASSERT_NO_FATAL_FAILURE(play(alone, mallory, mallory2, *classic, pump));
        mallory->leaveRoom();
        mallory2->leaveRoom();
        ASSERT_TRUE(pump([&] { return mallory->room() == nullptr && mallory2->room() == nullptr; }));
    }
    {
        // A match left after the draw, before any move; and a zone attack whose stake is changed once
        // the room is made.
        MatchTable left(mallory, eve, pump);
        ASSERT_NO_FATAL_FAILURE(left.seat(attackRoom("abandon", zone, "Fleche", 0, 1)));
        mallory->setRoomProperties({{"z", std::int64_t{1}}, {"a", std::string("Meteorite")}});
        ASSERT_NO_FATAL_FAILURE(left.start(0));
        eve->leaveRoom();
        mallory->leaveRoom();
        ASSERT_TRUE(pump([&] { return mallory->room() == nullptr && eve->room() == nullptr; }));
    }
    {
        // A room that holds no match: whatever its players call, the room referees nothing.
        RoomCreation plain;
        plain.name = "salon";
        plain.maxPlayers = 2;
        mallory->joinOrCreateRoom(plain);
        ASSERT_TRUE(pump([&] { return mallory->room() != nullptr; }));
        eve->joinRoom("salon");
        ASSERT_TRUE(pump([&] { return eve->room() != nullptr && mallory->room()->players.size() == 2; }));
        const std::size_t objects = mallory.probe->objects.size();
        mallory->instantiate(board::room::kGameManager, {});
        ASSERT_TRUE(pump([&] { return mallory.probe->objects.size() > objects; }));
        const int view = mallory.probe->objects.back().viewId;
        for (int i = 0; i < 5; ++i) mallory->callOthers(view, board::room::kTouchHole, {}, true);
        ASSERT_TRUE(pump([&] { return eve.probe->count("rpc majNomTrouTouche") == 5; }));
    }
    // A player's own claim of wins reaches its claimed counters only.
    joueur("methode=majinfojoueur&os=linux&pseudo=mallory&victoire=3&defaite=0&score=3&meilleurscore=1&jeton=" +
           jetons["mallory"]);

    // The honest pair beside them is booked, and nothing else is.
    Player awa = connect("awa"), kofi = connect("kofi");
    auto honest = [&](const std::function<bool()>& c) { return pumpUntil({&awa, &kofi}, c); };
    MatchTable table(awa, kofi, honest);
    ASSERT_NO_FATAL_FAILURE(table.seat("honnete", kAvion, kBase));
    ASSERT_NO_FATAL_FAILURE(table.start(0));
    ASSERT_NO_FATAL_FAILURE(play(table, awa, kofi, *classic, honest));
    ASSERT_TRUE(waitForBookings(1));
    EXPECT_EQ(store.column("SELECT match_id FROM booked_matches").size(), 1u);
    EXPECT_EQ(zones(), zonesBefore);
    const Json recordsAfter = records();
    for (const char* name : {"mallory", "eve"}) {
        EXPECT_EQ(recordsAfter[name]["victoireenligne"], 0) << name;
        EXPECT_EQ(recordsAfter[name]["defaiteenligne"], 0) << name;
    }
    EXPECT_EQ(recordsAfter["mallory"]["victoire"], 3); // its claim, bounded as any other
    EXPECT_EQ(booked("awa") + booked("kofi"), 2);
}

// A player who leaves a match under way, once a move was played, has lost it.
TEST_F(Booking, LeavingAMatchUnderWayLosesIt) {
    Player awa = connect("awa"), kofi = connect("kofi");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&awa, &kofi}, c); };
    auto classic = quickestEnd(*board::planLayout(board::Plan::Base, Side::Humain),
                               *board::planLayout(board::Plan::Base, Side::Bot), board::Mode::Avion);
    ASSERT_TRUE(classic && classic->moves.size() > 1);
    MatchTable table(awa, kofi, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("fuite", kAvion, kBase));
    ASSERT_NO_FATAL_FAILURE(table.start(0));
    Line first{{classic->moves.front()}, Side::Humain};
    ASSERT_NO_FATAL_FAILURE(play(table, awa, kofi, first, pump));
    kofi->leaveRoom();
    ASSERT_TRUE(waitForBookings(1));
    auto awaAccount = backend.store().findAccount("awa"), kofiAccount = backend.store().findAccount("kofi");
    EXPECT_EQ(awaAccount->booked.victoire, 1);
    EXPECT_EQ(kofiAccount->booked.defaite, 1);
}

} // namespace
} // namespace semailles::rooms_test
