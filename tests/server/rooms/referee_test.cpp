// The room plays every move by the rules before relaying it, and keeps a dropped player's seat: over real
// sockets on loopback.
#include "board/layouts.h"
#include "board/room_protocol.h"
#include "board/rules.h"
#include "tests/server/rooms/match_table.h"
#include "tests/server/rooms/server_fixture.h"

#include <gtest/gtest.h>

namespace semailles::rooms_test {
namespace {

using namespace std::chrono_literals;
using board::HalfBoard;
using board::HoleCoord;
using board::Side;

constexpr std::int64_t kAvion = 1;
constexpr std::int64_t kBase = 0;

// The boards both phones hold, played here by the same rules.
struct Boards {
    HalfBoard humain = *board::planLayout(board::Plan::Base, Side::Humain);
    HalfBoard bot = *board::planLayout(board::Plan::Base, Side::Bot);
    board::MoveResult play(Side side, HoleCoord h) {
        return side == Side::Humain ? board::playMove(humain, bot, h, board::Mode::Avion)
                                    : board::playMove(bot, humain, h, board::Mode::Avion);
    }
    HalfBoard& of(Side side) { return side == Side::Humain ? humain : bot; }
    std::vector<int> counts(Side side) {
        std::vector<int> all;
        for (int s = 0; s < board::kHoles; ++s)
            all.push_back(of(side)[board::holeAtScan(s)]);
        return all;
    }
    // The first hole of that side, in scan order, whose move the predicate likes.
    HoleCoord first(Side side, const std::function<bool(const board::MoveResult&)>& wanted) {
        for (int s = 0; s < board::kHoles; ++s) {
            const HoleCoord h = board::holeAtScan(s);
            Boards trial = *this;
            if (board::isPlayable(trial.of(side), h) && wanted(trial.play(side, h))) return h;
        }
        ADD_FAILURE() << "no such move";
        return {};
    }
};

bool anyMove(const board::MoveResult&) {
    return true;
}

int movesSeen(Player& p) {
    return p.probe->count("rpc majNomTrouTouche");
}

TEST(Referee, MovesTheRulesDoNotAllowAreRefusedToTheSenderAndNobodyElseSeesThem) {
    ServerFixture server;
    Player red = server.connect("rouge"), blue = server.connect("bleu");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue}, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("arbitre", kAvion, kBase));

    struct Cheat {
        const char* what;
        Player& who;
        std::function<void()> send;
        const char* refusal;
    };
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
    auto refuseAll = [&](const std::vector<Cheat>& cheats) {
        for (const auto& cheat : cheats) {
            SCOPED_TRACE(cheat.what);
            Player& other = &cheat.who == &red ? blue : red;
            // A message the other player does get: whatever was sent before it has arrived once it has.
            auto ping = [&] {
                const int pings = other.probe->count("rpc ping");
                cheat.who->callOthers(manager(cheat.who), "ping", {}, false);
                return pump([&] { return other.probe->count("rpc ping") == pings + 1; });
            };
            ASSERT_TRUE(ping()) << "the room settles before the cheat";
            const int refused = cheat.who.probe->count("callRefused");
            const std::size_t othersCalls = other.probe->calls.size();
            cheat.send();
            ASSERT_TRUE(pump([&] { return cheat.who.probe->count("callRefused") == refused + 1; }));
            EXPECT_EQ(cheat.who.probe->lastStartingWith("callRefused"),
                      std::string("callRefused ") + cheat.refusal);
            // Anything relayed would have come before the ping.
            ASSERT_TRUE(ping());
            EXPECT_EQ(other.probe->calls.size(), othersCalls + 1);
        }
    };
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

// A player whose connection drops while the other's move is on its way takes its seat back, learns the
// match so far and plays on on the same board; the other player was told it was away and is back.
TEST(Referee, ADroppedPlayerTakesItsSeatBackInTheMiddleOfARelayChain) {
    rooms::ServerOptions options;
    options.heartbeat = 400ms;
    ServerFixture server(options);
    Player red = server.connect("rouge");
    BeastRoomsClient::Options flaky;
    flaky.url = server.url();
    flaky.firstRetryDelay = 50ms;
    flaky.reconnectAttempts = 20;
    Player blue(std::make_unique<BeastRoomsClient>(flaky));
    blue->connect("0.1", "bleu", "bleu");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue}, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("coupure", kAvion, kBase));
    ASSERT_NO_FATAL_FAILURE(table.start(0));

    Boards boards;
    const HoleCoord chain =
        boards.first(Side::Humain, [](const board::MoveResult& r) { return r.relays >= 2; });
    boards.play(Side::Humain, chain);
    // The blue phone stops answering (its network is gone) while the red move is relayed to it.
    table.touch(red, table.hole(Side::Humain, chain));
    ASSERT_TRUE(pumpUntil({&red}, [&] { return red.probe->saw("playerAway 2"); }));
    EXPECT_EQ(red.probe->lastStartingWith("playerAway"), "playerAway 2 60");
    EXPECT_EQ(red->room()->players.size(), 2u); // the seat is kept

    ASSERT_TRUE(pump([&] { return blue.probe->saw("rejoined"); }));
    ASSERT_TRUE(pump([&] { return red.probe->saw("playerBack 2"); }));
    EXPECT_EQ(blue.probe->count("connectionLost"), 1);
    EXPECT_EQ(blue->localActor(), 2);
    EXPECT_TRUE(blue->holdsSeat());
    const MatchSoFar& sofar = blue.probe->rejoins.back();
    ASSERT_EQ(sofar.moves.size(), 1u);
    EXPECT_EQ(sofar.moves[0].side, "humain");
    EXPECT_EQ((HoleCoord{sofar.moves[0].row, sofar.moves[0].column}), chain);
    EXPECT_EQ(sofar.toMove, "bot");
    EXPECT_EQ(sofar.humain, boards.counts(Side::Humain));
    EXPECT_EQ(sofar.bot, boards.counts(Side::Bot));

    // It plays on, on the same board.
    const HoleCoord reply = boards.first(Side::Bot, anyMove);
    table.touch(blue, table.hole(Side::Bot, reply));
    ASSERT_TRUE(pump([&] { return movesSeen(red) == 1; }));
    EXPECT_EQ(red.probe->calls.back().viewId, table.hole(Side::Bot, reply));
    EXPECT_EQ(red.probe->calls.back().senderActor, 2);
}

// When the service stays out of reach, the client stops trying and says the seat is lost.
TEST(Referee, AClientThatCannotComeBackIsToldItsSeatIsLost) {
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
    server.reset();
    ASSERT_TRUE(pumpUntil({&red}, [&] { return red.probe->saw("rejoinFailed"); }));
    EXPECT_EQ(red.probe->count("connectionLost"), 1);
    EXPECT_FALSE(red->holdsSeat());
    EXPECT_EQ(red->state(), RoomsState::Disconnected);
}

} // namespace
} // namespace semailles::rooms_test
