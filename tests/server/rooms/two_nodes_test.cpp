// Two nodes sharing a real Redis server: the lobby, matchmaking and presence span both.
#include "tests/server/rooms/child_process.h"
#include "board/room_protocol.h"
#include "tests/server/rooms/match_boards.h"
#include "tests/server/rooms/match_table.h"
#include "tests/server/rooms/server_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace semailles::rooms_test {
namespace {

using namespace std::chrono_literals;
using board::HoleCoord;
using board::Side;

// The server started for this run by scripts/redis-test-server (see CMakeLists.txt).
std::string redisUrl() {
    const char* state = std::getenv("SEMAILLES_TEST_REDIS_STATE");
    if (!state) return {};
    std::ifstream in(std::string(state) + "/url");
    std::string url;
    std::getline(in, url);
    return url;
}

class TwoNodes : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string url = redisUrl();
        ASSERT_FALSE(url.empty()) << "no Redis server: run through ctest, which starts one";
        rooms::ServerOptions options;
        options.redisUrl = url;
        first = std::make_unique<ServerFixture>(options);
        second = std::make_unique<ServerFixture>(options);
        // Tests of one run share the server: each keeps to its own game version and users.
        version = std::string("0.1-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    Player on(ServerFixture& node, const std::string& user) {
        Player p = node.connect(user + "@" + version, version);
        EXPECT_TRUE(pumpUntil({&p}, [&] { return p->inLobby(); }));
        return p;
    }

    std::unique_ptr<ServerFixture> first, second;
    std::string version;
};

TEST_F(TwoNodes, PlayersConnectedToDifferentNodesMeetAtRandom) {
    Player a = on(*first, "a"), b = on(*second, "b"), c = on(*second, "c");
    std::vector<Player*> all{&a, &b, &c};
    ASSERT_NO_FATAL_FAILURE(seekRandom(a, all, 0, 2));
    ASSERT_NO_FATAL_FAILURE(seekRandom(b, all, 0, 2));
    ASSERT_NO_FATAL_FAILURE(seekRandom(c, all, 1, 2));
    EXPECT_EQ(b->room()->name, a->room()->name);
    EXPECT_EQ(b->localActor(), 2);
    EXPECT_NE(c->room()->name, a->room()->name);
    EXPECT_EQ(c->room()->players.size(), 1u);
    ASSERT_TRUE(pumpUntil(all, [&] { return a.probe->saw("playerEntered 2"); }));
    // The redirect was followed without the game hearing of a new connection.
    EXPECT_EQ(b.probe->count("connected"), 1);
    EXPECT_EQ(b.probe->count("randomJoinFailed"), 0);

    a->instantiate(board::room::kGameManager, {});
    ASSERT_TRUE(pumpUntil(all, [&] { return !b.probe->objects.empty(); }));
    b->callOthers(b.probe->objects[0].viewId, board::room::kWhoStarts, {std::int64_t{1}}, true);
    ASSERT_TRUE(pumpUntil(all, [&] { return !a.probe->calls.empty(); }));
    EXPECT_EQ(a.probe->calls[0].method, board::room::kWhoStarts);

    // The node that pointed the player away does not make it look offline when that connection ends.
    ASSERT_TRUE(pumpUntil(
        all, [&] { return second->server().health().find("\"connections\":1") != std::string::npos; }));
    c->findFriends({"b@" + version});
    ASSERT_TRUE(pumpUntil(all, [&] { return !c.probe->friends.empty(); }));
    EXPECT_TRUE(c.probe->friends[0][0].online);
    EXPECT_EQ(c.probe->friends[0][0].room, a->room()->name);
}

TEST_F(TwoNodes, FriendsSeeEachOthersStatusAndRoomsAcrossNodes) {
    Player host = on(*first, "hote"), seeker = on(*second, "cherche"), guest = on(*second, "invite");
    std::vector<Player*> all{&host, &seeker, &guest};
    host->joinOrCreateRoom(namedRoom("hote17", 1, 0));
    ASSERT_TRUE(pumpUntil(all, [&] { return inRoom(host); }));

    // The host's node publishes its room through its directory thread: the other node may answer before
    // it has it, so the seeker asks again until an answer names the room.
    const std::vector<std::string> asked{host->room()->players[0].userId, "nobody@" + version};
    seeker->findFriends(asked);
    ASSERT_TRUE(pumpUntil(all, [&] {
        auto& answers = seeker.probe->friends;
        if (answers.empty()) return false;
        if (answers.back().size() == 2 && answers.back()[0].room == "hote17") return true;
        answers.clear();
        seeker->findFriends(asked);
        return false;
    }));
    const auto& status = seeker.probe->friends.back();
    ASSERT_EQ(status.size(), 2u);
    EXPECT_TRUE(status[0].online);
    EXPECT_EQ(status[0].room, "hote17");
    EXPECT_FALSE(status[1].online);

    // The other node's room shows in this node's lobby, then the guest joins it by name.
    ASSERT_TRUE(pumpUntil(
        all, [&] { return seeker->roomList().size() == 1; }, 3s));
    EXPECT_EQ(seeker->roomList()[0].name, "hote17");
    guest->joinOrCreateRoom(namedRoom("hote17", 1, 0));
    ASSERT_TRUE(pumpUntil(all, [&] { return inRoom(guest) && host->room()->players.size() == 2; }));
    EXPECT_EQ(guest->room()->masterActor, 1);
    // A friend room is never found at random, even from another node.
    Player stranger = on(*second, "inconnu");
    stranger->joinRandomRoom(classicRoom(1, 0, true), 2);
    ASSERT_TRUE(pumpUntil({&stranger}, [&] { return stranger.probe->saw("randomJoinFailed"); }));
}

TEST_F(TwoNodes, ARoomNameIsTakenByOneNodeOnly) {
    Player a = on(*first, "a"), b = on(*second, "b");
    a->createRoom(namedRoom("unique", 0, 0));
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return inRoom(a); }));
    b->createRoom(namedRoom("unique", 0, 0));
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return b.probe->saw("createFailed"); }));
    a->leaveRoom();
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return a.probe->saw("roomLeft"); }));
    b->createRoom(namedRoom("unique", 0, 0));
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return inRoom(b); }));
}

// A node killed outright withdraws nothing; the others stop listing its rooms once its key lapses.
TEST_F(TwoNodes, TheRoomsOfANodeThatDiedLeaveTheLobby) {
    ChildProcess node({SEMAILLES_ROOMS_EXE, "--listen", "127.0.0.1:0", "--trust-user-ids", "--redis", redisUrl()});
    auto line = node.readLine(5s);
    ASSERT_TRUE(line && line->rfind("listening on 127.0.0.1:", 0) == 0);
    BeastRoomsClient::Options options;
    options.url = "ws://127.0.0.1:" + line->substr(line->rfind(':') + 1) + "/";
    options.reconnectAttempts = 0;
    Player orphan(std::make_unique<BeastRoomsClient>(options));
    orphan->connect(version, "orphelin@" + version, "orphelin");
    orphan->joinOrCreateRoom(namedRoom("orphelin", 0, 0));
    Player watcher = on(*second, "guetteur");
    ASSERT_TRUE(pumpUntil(
        {&orphan, &watcher}, [&] { return watcher->roomList().size() == 1; }, 3s));

    node.signal(SIGKILL);
    ASSERT_TRUE(pumpUntil(
        {&orphan, &watcher}, [&] { return watcher->roomList().empty(); }, 9s));
    watcher->joinRoom("orphelin");
    ASSERT_TRUE(pumpUntil({&watcher}, [&] { return watcher.probe->saw("joinFailed"); }));
    EXPECT_EQ(watcher.probe->lastStartingWith("joinFailed"), "joinFailed no room of that name");
    watcher->findFriends({"orphelin@" + version});
    ASSERT_TRUE(pumpUntil({&watcher}, [&] { return !watcher.probe->friends.empty(); }));
    EXPECT_FALSE(watcher.probe->friends[0][0].online);
}

// The room lives on the node that made it; a player who came through the other node is refereed there too,
// and after a drop its client, which reconnects to its own node, is sent on to its seat.
TEST_F(TwoNodes, MovesAreRefereedAndSeatsKeptWhereTheRoomLives) {
    rooms::ServerOptions options;
    options.redisUrl = redisUrl();
    options.heartbeat = 400ms;
    first = std::make_unique<ServerFixture>(options);
    second = std::make_unique<ServerFixture>(options);
    Player red = on(*first, "rouge");
    BeastRoomsClient::Options flaky;
    flaky.url = second->url();
    flaky.firstRetryDelay = 50ms;
    flaky.reconnectAttempts = 20;
    Player blue(std::make_unique<BeastRoomsClient>(flaky));
    blue->connect(version, "bleu@" + version, "bleu");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue}, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("partage", 1, 0));
    ASSERT_NO_FATAL_FAILURE(table.start(1));

    table.touch(red, table.hole(board::Side::Humain, {0, 0}));
    ASSERT_TRUE(pump([&] { return red.probe->saw("callRefused"); }));
    EXPECT_EQ(red.probe->lastStartingWith("callRefused"), "callRefused majNomTrouTouche not your turn");
    table.touch(blue, table.hole(board::Side::Bot, {0, 1}));
    ASSERT_TRUE(pump([&] { return blue.probe->saw("callRefused"); }));
    EXPECT_EQ(blue.probe->lastStartingWith("callRefused"),
              "callRefused majNomTrouTouche too few seeds in that hole");
    EXPECT_EQ(red.probe->count("rpc majNomTrouTouche"), 0);

    table.touch(blue, table.hole(board::Side::Bot, {0, 0}));
    ASSERT_TRUE(pumpUntil({&red}, [&] { return red.probe->saw("playerAway 2"); }));
    ASSERT_TRUE(pump([&] { return blue.probe->saw("rejoined") && red.probe->saw("playerBack 2"); }));
    ASSERT_EQ(blue.probe->rejoins.back().moves.size(), 1u);
    EXPECT_EQ(blue.probe->rejoins.back().toMove, "humain");
    EXPECT_EQ(blue->room()->name, "partage");
    EXPECT_EQ(blue->room()->players.size(), 2u);
}

// A Redis server of the test's own: freezing the shared one would stall the other tests of the run.
class OwnRedis {
  public:
    OwnRedis() : state_(::testing::TempDir() + "rooms-own-redis-" + std::to_string(getpid())) {
        ChildProcess start({"/bin/bash", SEMAILLES_REDIS_TEST_SERVER, "start", state_});
        url_ = start.readLine(10s).value_or("");
        start.wait(10s);
        std::ifstream dataDir(state_ + "/datadir");
        std::string root;
        std::getline(dataDir, root);
        std::ifstream pid(root + "/redis.pid");
        pid >> pid_;
    }
    ~OwnRedis() {
        thaw();
        ChildProcess stop({"/bin/bash", SEMAILLES_REDIS_TEST_SERVER, "stop", state_});
        stop.wait(10s);
    }
    const std::string& url() const { return url_; }
    bool running() const { return !url_.empty() && pid_ > 0; }
    void freeze() { kill(pid_, SIGSTOP); }
    void thaw() {
        if (pid_ > 0) kill(pid_, SIGCONT);
    }

  private:
    std::string state_, url_;
    pid_t pid_ = 0;
};

// Moves never need Redis: with it frozen, a match between players of two nodes plays on at its pace
// for seconds, while what does need it (taking a new room's name) is refused at once, not waited for.
TEST(FrozenRedis, AMatchAcrossTwoNodesPlaysOnWhileRedisIsFrozen) {
    OwnRedis redis;
    ASSERT_TRUE(redis.running()) << "scripts/redis-test-server did not start a server";
    rooms::ServerOptions options;
    options.redisUrl = redis.url();
    ServerFixture first(options), second(options);
    Player red = first.connect("rouge"), blue = second.connect("bleu"), host = first.connect("hote");
    std::vector<Player*> all{&red, &blue, &host};
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil(all, c); };
    MatchTable table(red, blue, pump);
    ASSERT_NO_FATAL_FAILURE(table.seat("gel", 1, 0)); // blue was sent on to the room's node
    ASSERT_NO_FATAL_FAILURE(table.start(0));

    redis.freeze();
    host->joinOrCreateRoom(namedRoom("pendant", 1, 0));
    ASSERT_TRUE(pump([&] { return host.probe->saw("joinFailed"); }));
    EXPECT_EQ(host.probe->lastStartingWith("joinFailed"), "joinFailed rooms cannot be made now, try again");

    // Longer than the node's directory needs to hit a frozen call (a keep-alive a second).
    Boards boards;
    const auto frozenUntil = std::chrono::steady_clock::now() + 2500ms;
    Side side = Side::Humain;
    int moves = 0;
    while (std::chrono::steady_clock::now() < frozenUntil) {
        Player& mover = side == Side::Humain ? red : blue;
        Player& other = side == Side::Humain ? blue : red;
        const HoleCoord h = boards.first(side, anyMove);
        boards.play(side, h);
        const int seen = other.probe->count("rpc majNomTrouTouche");
        table.touch(mover, table.hole(side, h));
        ASSERT_TRUE(pumpUntil(all, [&] { return other.probe->count("rpc majNomTrouTouche") == seen + 1; }, 500ms))
            << "move " << moves << " was held while Redis was frozen";
        ++moves;
        side = side == Side::Humain ? Side::Bot : Side::Humain;
        pumpUntil(all, [] { return false; }, 200ms); // a player's think time
    }
    EXPECT_EQ(red.probe->count("callRefused") + blue.probe->count("callRefused"), 0);

    // Redis back, names can be taken again.
    redis.thaw();
    bool made = false;
    for (int attempt = 0; attempt < 40 && !made; ++attempt) {
        const int failures = host.probe->count("joinFailed");
        host->joinOrCreateRoom(namedRoom("apres", 1, 0));
        ASSERT_TRUE(pump([&] { return inRoom(host) || host.probe->count("joinFailed") > failures; }));
        made = inRoom(host);
        if (!made) pumpUntil(all, [] { return false; }, 200ms);
    }
    EXPECT_TRUE(made);
}

} // namespace
} // namespace semailles::rooms_test
