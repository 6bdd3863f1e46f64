// The room plays every move by the rules before relaying it, and keeps a dropped player's seat: over real
// sockets on loopback.
#include "board/room_protocol.h"
#include "tests/match/shortest_end.h"
#include "tests/server/rooms/match_boards.h"
#include "tests/server/rooms/match_table.h"
#include "tests/server/rooms/server_fixture.h"

#include <gtest/gtest.h>

namespace semailles::rooms_test {
namespace {

using namespace std::chrono_literals;
using board::HalfBoard;
using board::HoleCoord;
using board::Side;

// This and kBase are the mode and plan numbers given to table.seat. Boards hard-codes
// board::Mode::Avion and board::Plan::Base, so the two choices must be changed together, or the
// test's own boards would drift from the ones the room plays on.
constexpr std::int64_t kAvion = 1;
constexpr std::int64_t kBase = 0;

// Counts the moves relayed to this player. A move the player sends itself is recorded only at the
// other end.
int movesSeen(Player& p) {
    return p.probe->count("rpc majNomTrouTouche");
}

// A hostile call and what the room answers its sender.
struct Cheat {
    const char* what;
    Player& who;
    std::function<void()> send;
    const char* refusal;
};

// Each cheat is refused to its sender with its reason, and the other player sees nothing of it.
void refuseEach(Player& red, Player& blue, const MatchTable::Pump& pump,
                const std::vector<Cheat>& cheats) {
    for (const auto& cheat : cheats) {
        SCOPED_TRACE(cheat.what);
        Player& other = &cheat.who == &red ? blue : red;
        // A message the other player does get, in any state of the match: whatever was sent before it
        // has arrived once it has.
        auto ping = [&] {
            const std::string seen = "playerProperties " + std::to_string(cheat.who->localActor());
            const int pings = other.probe->count(seen);
            cheat.who->setPlayerProperties({{"ping", std::int64_t{pings}}});
            return pump([&] { return other.probe->count(seen) == pings + 1; });
        };
        ASSERT_TRUE(ping()) << "the room settles before the cheat";
        const int refused = cheat.who.probe->count("callRefused");
        const std::size_t othersCalls = other.probe->calls.size();
        cheat.send();
        ASSERT_TRUE(pump([&] { return cheat.who.probe->count("callRefused") == refused + 1; }));
        EXPECT_EQ(cheat.who.probe->lastStartingWith("callRefused"), std::string("callRefused ") + cheat.refusal);
        // Anything relayed would have come before the ping.
        ASSERT_TRUE(ping());
        EXPECT_EQ(other.probe->calls.size(), othersCalls);
    }
}

TEST(Referee, MovesTheRulesDoNotAllowAreRefusedToTheSenderAndNobodyElseSeesThem) {
    ServerFixture server;
    Player red = server.connect("rouge"), blue = server.connect("bleu");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue}, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("arbitre", kAvion, kBase));

    auto touch = [&](Player& who, Side side, HoleCoord h) {
        return [&table, &who, side, h] { table.touch(who, table.hole(side, h)); };
    };
    auto manager = [&](Player& who) { return &who == &red ? table.redManager() : table.blueManager(); };
    auto draw = [&](Player& who, std::int64_t n) {
        return [&who, n, manager] { who->callOthers(manager(who), board::room::kWhoStarts, {n}, true); };
    };
    const std::vector<Cheat> beforeTheStart = {
        {"a move before who starts is drawn", red, touch(red, Side::Humain, {0, 0}),
         "majNomTrouTouche the match has not started"},
        {"the red player drawing who starts", red, draw(red, 0),
         "quiCommenceAjouer the second player draws who starts"},
        {"a draw of 2", blue, draw(blue, 2), "quiCommenceAjouer who starts is 0 or 1"},
    };
    const std::vector<Cheat> redToMove = {
        {"out of turn", blue, touch(blue, Side::Bot, {0, 0}), "majNomTrouTouche not your turn"},
        {"the other side's hole", red, touch(red, Side::Bot, {0, 0}),
         "majNomTrouTouche not a hole of your side"},
        {"an empty hole", red, touch(red, Side::Humain, {0, 1}),
         "majNomTrouTouche too few seeds in that hole"},
        {"a hole of one seed", red, touch(red, Side::Humain, {1, 0}),
         "majNomTrouTouche too few seeds in that hole"},
        {"an object that is no hole", red, [&] { table.touch(red, table.redManager()); },
         "majNomTrouTouche not a hole"},
        {"a second draw", blue, draw(blue, 1), "quiCommenceAjouer the match has already started"},
        {"a hole moved after the start", red,
         [&] {
             red->callOthers(table.hole(Side::Humain, {0, 0}), board::room::kPlaceHole,
                             {std::string("TrouH"), std::string("TrouH01"), std::int64_t{0}, std::int64_t{1}},
                             true);
         },
         "MajPositionTrou the holes are placed before the match starts"},
    };
    auto refuseAll = [&](const std::vector<Cheat>& cheats) { refuseEach(red, blue, pump, cheats); };
    ASSERT_NO_FATAL_FAILURE(refuseAll(beforeTheStart));
    ASSERT_NO_FATAL_FAILURE(table.start(0));
    ASSERT_NO_FATAL_FAILURE(refuseAll(redToMove));

    // The honest moves still go through on the unchanged boards, then the turn has passed.
    Boards boards;
    const HoleCoord redMove{0, 0};
    boards.play(Side::Humain, redMove);
    table.touch(red, table.hole(Side::Humain, redMove));
    ASSERT_TRUE(pump([&] { return movesSeen(blue) == 1; }));
    EXPECT_EQ(blue.probe->calls.back().viewId, table.hole(Side::Humain, redMove));
    ASSERT_NO_FATAL_FAILURE(refuseAll(
        {{"twice in a row", red, touch(red, Side::Humain, {0, 2}), "majNomTrouTouche not your turn"}}));
    const HoleCoord blueMove = boards.first(Side::Bot, anyMove);
    boards.play(Side::Bot, blueMove);
    table.touch(blue, table.hole(Side::Bot, blueMove));
    ASSERT_TRUE(pump([&] { return movesSeen(red) == 1; }));
    EXPECT_EQ(red.probe->calls.back().viewId, table.hole(Side::Bot, blueMove));
}

// Every call of a match has an owner and a time, and the rematch room is the service's: a modified client
// can neither send the other player out of a running match, nor write on the other's card, nor answer
// twice, nor capture the rematch. An honest pair beside it gets its rematch room and only it.
TEST(Referee, EachCallHasAnOwnerAndATimeAndTheRematchRoomIsTheServices) {
    ServerFixture server;
    Player red = server.connect("rouge"), blue = server.connect("bleu"), intruder = server.connect("intrus");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue, &intruder}, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("arbitre", kAvion, kBase));
    ASSERT_NO_FATAL_FAILURE(table.start(0));
    auto call = [](Player& who, int viewId, const char* method, std::vector<RoomValue> args = {}) {
        return [&who, viewId, method, args] { who->callOthers(viewId, method, args, true); };
    };
    const int redCard = table.redManager(), blueCard = table.blueManager();
    ASSERT_NO_FATAL_FAILURE(refuseEach(red, blue, pump, {
        {"a restart while the match runs", red, call(red, redCard, "PreparationRestart"),
         "PreparationRestart no rematch before the end of the match"},
        {"a name written on the other player's card", blue,
         call(blue, redCard, "majInfoProfil", {std::string("personne"), std::string("V : 999"), std::string()}),
         "majInfoProfil a call goes on the sender's own object"},
        {"a call the match does not know", red, call(red, redCard, "toutEffacer"),
         "toutEffacer not a call of the match"},
        {"the red player showing the names", red, call(red, redCard, "afficherPseudoSurLabel"),
         "afficherPseudoSurLabel the second player shows the names"},
        {"the seeds laid again after the draw", blue, call(blue, blueCard, "initialiserPionsDansTrou"),
         "initialiserPionsDansTrou the seeds are laid before the match starts"},
    }));
    // An answer to the rematch before the end changes nothing.
    red->setPlayerProperties({{"wantReplay", std::string("True")}});
    ASSERT_TRUE(pump([&] { return red.probe->saw("error no rematch before the end of the match"); }));

    std::vector<std::pair<Side, HoleCoord>> line;
    ASSERT_TRUE(match::testing::shortestEnd(*board::planLayout(board::Plan::Base, Side::Humain),
                                            *board::planLayout(board::Plan::Base, Side::Bot), Side::Humain,
                                            board::Mode::Avion, 3, line));
    for (const auto& [side, h] : line) {
        const int seen = movesSeen(side == Side::Humain ? blue : red);
        table.touch(side == Side::Humain ? red : blue, table.hole(side, h));
        ASSERT_TRUE(pump([&, side = side] { return movesSeen(side == Side::Humain ? blue : red) == seen + 1; }));
    }
    ASSERT_NO_FATAL_FAILURE(refuseEach(red, blue, pump, {
        {"a move after the end", red, [&] { table.touch(red, table.hole(Side::Humain, {0, 2})); },
         "majNomTrouTouche the match is over"},
        {"a restart nobody asked for", red, call(red, redCard, "PreparationRestart"),
         "PreparationRestart both players have not asked for a rematch"},
    }));
    // Someone makes a room under the red player's name, as the rematch room used to be named.
    intruder->joinOrCreateRoom(namedRoom("rouge", kAvion, kBase));
    ASSERT_TRUE(pump([&] { return intruder->room() != nullptr; }));

    red->setPlayerProperties({{"wantReplay", std::string("True")}});
    red->setPlayerProperties({{"wantReplay", std::string("False")}});
    ASSERT_TRUE(pump([&] { return red.probe->saw("error the rematch is answered once"); }));
    blue->setPlayerProperties({{"wantReplay", std::string("True")}});
    auto rematchOf = [](Player& p) -> std::string {
        auto it = p->room()->properties.find("rematch");
        if (it == p->room()->properties.end()) return {};
        return std::get<std::string>(it->second);
    };
    ASSERT_TRUE(pump([&] { return !rematchOf(red).empty() && !rematchOf(blue).empty(); }));
    const std::string rematch = rematchOf(red);
    EXPECT_EQ(rematchOf(blue), rematch);
    EXPECT_NE(rematch, "rouge");
    // Nobody but the two players sets the rematch room's name, or enters it.
    red->setRoomProperties({{"rematch", std::string("rouge")}});
    ASSERT_TRUE(pump([&] { return red.probe->saw("error the rematch room is named by the service"); }));
    EXPECT_EQ(rematchOf(blue), rematch);
    intruder->leaveRoom();
    ASSERT_TRUE(pump([&] { return intruder->room() == nullptr; }));
    intruder->joinRoom(rematch);
    ASSERT_TRUE(pump([&] { return intruder.probe->saw("joinFailed the room is kept for the players of a match"); }));

    // Each player's restart goes through once.
    red->callOthers(redCard, "PreparationRestart", {}, true);
    ASSERT_TRUE(pump([&] { return blue.probe->saw("rpc PreparationRestart"); }));
    ASSERT_NO_FATAL_FAILURE(refuseEach(red, blue, pump, {
        {"a second restart", red, call(red, redCard, "PreparationRestart"), "PreparationRestart the rematch is asked once"},
    }));
    red->leaveRoom();
    blue->leaveRoom();
    ASSERT_TRUE(pump([&] { return red->room() == nullptr && blue->room() == nullptr; }));
    red->joinRoom(rematch);
    ASSERT_TRUE(pump([&] { return red->room() != nullptr; }));
    blue->joinRoom(rematch);
    ASSERT_TRUE(pump([&] { return blue->room() != nullptr && red->room()->players.size() == 2; }));
    EXPECT_EQ(red->localActor(), 1);
    EXPECT_EQ(blue->localActor(), 2);
    EXPECT_EQ(intruder.probe->count("roomJoined " + rematch), 0);
}

// A player whose connection drops while the other's move is on its way takes its seat back, learns the
// match so far and plays on on the same board; the other player was told it was away and is back.
TEST(Referee, ADroppedPlayerTakesItsSeatBackInTheMiddleOfARelayChain) {
    rooms::ServerOptions options;
    // A short heartbeat makes the service notice the silent player in well under the five seconds
    // that pumpUntil allows.
    options.heartbeat = 400ms;
    ServerFixture server(options);
    Player red = server.connect("rouge");
    BeastRoomsClient::Options flaky;
    flaky.url = server.url();
    flaky.firstRetryDelay = 50ms;
    flaky.reconnectAttempts = 20;
    // Blue is built by hand because ServerFixture::connect offers no way to set the retry options.
    Player blue(std::make_unique<BeastRoomsClient>(flaky));
    blue->connect("0.1", "bleu", "bleu");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue}, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("coupure", kAvion, kBase));
    ASSERT_NO_FATAL_FAILURE(table.start(0));

    Boards boards;
    // Picks a move with at least two relays, so that the counts compared after the rejoin come
    // from a long move and not from a single sowing.
    const HoleCoord chain =
        boards.first(Side::Humain, [](const board::MoveResult& r) { return r.relays >= 2; });
    boards.play(Side::Humain, chain);
    // The blue phone stops answering (its network is gone) while the red move is relayed to it.
    table.touch(red, table.hole(Side::Humain, chain));
    // Only red is polled here, and that is what silences blue. Passing both players would keep
    // blue answering and the seat would never be marked away.
    ASSERT_TRUE(pumpUntil({&red}, [&] { return red.probe->saw("playerAway 2"); }));
    EXPECT_EQ(red.probe->lastStartingWith("playerAway"), "playerAway 2 60");
    EXPECT_EQ(red->room()->players.size(), 2u); // the seat is kept

    // Blue is polled again, finds its connection gone and comes back by itself: the test makes no
    // call to reconnect or rejoin.
    ASSERT_TRUE(pump([&] { return blue.probe->saw("rejoined"); }));
    ASSERT_TRUE(pump([&] { return red.probe->saw("playerBack 2"); }));
    EXPECT_EQ(blue.probe->count("connectionLost"), 1);
    EXPECT_EQ(blue->localActor(), 2);
    EXPECT_TRUE(blue->holdsSeat());
    const MatchSoFar& sofar = blue.probe->rejoins.back();
    // Blue missed the move while it was silent, so the history it gets on return must hold red's
    // single move.
    ASSERT_EQ(sofar.moves.size(), 1u);
    EXPECT_EQ(sofar.moves[0].side, "humain");
    // The extra parentheses keep the preprocessor from splitting the braces at their comma into
    // two macro arguments.
    EXPECT_EQ((HoleCoord{sofar.moves[0].row, sofar.moves[0].column}), chain);
    EXPECT_EQ(sofar.toMove, "bot");
    EXPECT_EQ(sofar.humain, boards.counts(Side::Humain));
    EXPECT_EQ(sofar.bot, boards.counts(Side::Bot));

    // It plays on, on the same board.
    const HoleCoord reply = boards.first(Side::Bot, anyMove);
    table.touch(blue, table.hole(Side::Bot, reply));
    ASSERT_TRUE(pump([&] { return movesSeen(red) == 1; }));
    EXPECT_EQ(red.probe->calls.back().viewId, table.hole(Side::Bot, reply));
    // Blue still plays as actor 2, so the return did not give it a new number.
    EXPECT_EQ(red.probe->calls.back().senderActor, 2);
}

// A cut network keeps the client away for as long as it lasts, trying nothing; once it is back the client
// comes back at once: within the grace it takes its seat again, past it the seat is gone and the other
// player was told its opponent left.
TEST(Referee, ACutNetworkKeepsTheClientAwayUntilItIsBack) {
    rooms::ServerOptions options;
    options.limits.rejoinGrace = 600ms;
    ServerFixture server(options);
    struct Case {
        const char* room;
        std::chrono::milliseconds cut;
        bool backInTime;
    };
    for (const Case& c : {Case{"atemps", 150ms, true}, Case{"tard", 900ms, false}}) {
        SCOPED_TRACE(c.room);
        Player red = server.connect(std::string("rouge") + c.room);
        BeastRoomsClient::Options quick;
        quick.url = server.url();
        quick.firstRetryDelay = 10ms;
        auto client = std::make_unique<BeastRoomsClient>(quick);
        BeastRoomsClient& network = *client;
        Player blue(std::move(client));
        blue->connect("0.1", std::string("bleu") + c.room, "bleu");
        auto pump = [&](const std::function<bool()>& condition) { return pumpUntil({&red, &blue}, condition); };
        MatchTable table(red, blue, pump);
        ASSERT_NO_FATAL_FAILURE(table.seat(c.room, kAvion, kBase));
        ASSERT_NO_FATAL_FAILURE(table.start(0));

        network.cutNetwork();
        EXPECT_TRUE(network.networkCut());
        ASSERT_TRUE(pump([&] { return red.probe->saw("playerAway 2"); }));
        EXPECT_EQ(blue.probe->lastStartingWith("connectionLost"), "connectionLost the network is cut");
        const auto end = std::chrono::steady_clock::now() + c.cut;
        pumpUntil({&red, &blue}, [&] { return std::chrono::steady_clock::now() >= end; });
        EXPECT_EQ(blue->state(), RoomsState::Reconnecting);
        EXPECT_EQ(blue.probe->count("connectionLost"), 1);
        EXPECT_FALSE(red.probe->saw("playerBack 2"));

        network.restoreNetwork();
        if (c.backInTime) {
            ASSERT_TRUE(pump([&] { return blue.probe->saw("rejoined") && red.probe->saw("playerBack 2"); }));
            EXPECT_TRUE(blue->holdsSeat());
            EXPECT_FALSE(red.probe->saw("playerLeft 2"));
        } else {
            ASSERT_TRUE(pump([&] { return blue.probe->saw("rejoinFailed"); }));
            EXPECT_TRUE(red.probe->saw("playerLeft 2"));
            EXPECT_FALSE(blue->holdsSeat());
            EXPECT_EQ(blue->state(), RoomsState::Connected);
        }
    }
}

// When the service stays out of reach, the client stops trying and says the seat is lost.
TEST(Referee, AClientThatCannotComeBackIsToldItsSeatIsLost) {
    // Held by pointer so that the test can destroy the server while both clients are still alive.
    auto server = std::make_unique<ServerFixture>();
    BeastRoomsClient::Options brief;
    brief.url = server->url();
    brief.firstRetryDelay = 20ms;
    brief.reconnectAttempts = 2;
    Player red(std::make_unique<BeastRoomsClient>(brief));
    red->connect("0.1", "rouge", "rouge");
    Player blue = server->connect("bleu");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue}, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("perdue", kAvion, kBase));
    ASSERT_NO_FATAL_FAILURE(table.start(0));
    ASSERT_TRUE(red->holdsSeat());
    // The fixture's destructor drains the server and waits for it to end, so both retries that
    // follow find nobody to answer.
    server.reset();
    ASSERT_TRUE(pumpUntil({&red}, [&] { return red.probe->saw("rejoinFailed"); }));
    // The failed retries are not reported as further losses: one connectionLost comes first, then
    // one rejoinFailed.
    EXPECT_EQ(red.probe->count("connectionLost"), 1);
    EXPECT_FALSE(red->holdsSeat());
    EXPECT_EQ(red->state(), RoomsState::Disconnected);
}

} // namespace
} // namespace semailles::rooms_test
