// The room server over real sockets on loopback, with the game's WebSocket client.
#include "platform/headless/headless_driver.h"
#include "board/room_protocol.h"
#include "tests/server/rooms/child_process.h"
#include "tests/server/rooms/raw_client.h"
#include "tests/server/rooms/server_fixture.h"
#include "tests/server/rooms/tls_proxy.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace semailles::rooms_test {
namespace {

using namespace std::chrono_literals;

// The seekers go one after another, because each outcome depends on the rooms already there: a
// creates one, b needs another mode and creates its own, c joins a, and e finds that room full and
// creates a third.
TEST(SocketRooms, RandomPlayersMeetOnTheSamePropertiesAndNeverOnOthers) {
    ServerFixture server;
    Player a = server.connect("a"), b = server.connect("b"), c = server.connect("c"), d = server.connect("d"),
           e = server.connect("e");
    std::vector<Player*> all{&a, &b, &c, &d, &e};
    ASSERT_TRUE(pumpUntil(all, [&] {
        for (auto* p : all)
            if (!(*p)->inLobby()) return false;
        return true;
    }));
    // Its properties differ from those sought by a, c and e only in "r", which is false here, so
    // that flag alone must keep the random seekers out.
    d->joinOrCreateRoom(namedRoom("d57", 0, 0)); // a friend room of the same variant and layout
    ASSERT_TRUE(pumpUntil(all, [&] { return inRoom(d); }));
    // seekRandom is a void helper whose ASSERTs return only from itself; this wrapper makes such a
    // failure end the test as well.
    ASSERT_NO_FATAL_FAILURE(seekRandom(a, all, 0, 0));
    ASSERT_NO_FATAL_FAILURE(seekRandom(b, all, 1, 0));
    ASSERT_NO_FATAL_FAILURE(seekRandom(c, all, 0, 0));
    ASSERT_NO_FATAL_FAILURE(seekRandom(e, all, 0, 0));
    EXPECT_EQ(c->room()->name, a->room()->name);
    EXPECT_NE(b->room()->name, a->room()->name);
    EXPECT_NE(e->room()->name, d->room()->name);
    EXPECT_NE(e->room()->name, a->room()->name);
    EXPECT_EQ(d->room()->players.size(), 1u);
    EXPECT_EQ(b->room()->players.size(), 1u);
    // c being in the room does not mean a has heard of it yet, so this event is waited for and not
    // just checked.
    ASSERT_TRUE(pumpUntil(all, [&] { return a.probe->saw("playerEntered 2"); }));
}

// The requests are issued back to back with no polling in between, so they compete for one name.
// Two get the seats, and the other 14 must be told the room is full.
TEST(SocketRooms, SixteenClientsRacingJoinOrCreateEndInOneRoomOfTwo) {
    ServerFixture server;
    std::vector<Player> players;
    std::vector<Player*> all;
    for (int i = 0; i < 16; ++i)
        players.push_back(server.connect("racer" + std::to_string(i)));
    // Pointers are taken only once the vector is complete, since push_back may move its elements.
    for (auto& p : players)
        all.push_back(&p);
    ASSERT_TRUE(pumpUntil(all, [&] {
        for (auto* p : all)
            if (!(*p)->inLobby()) return false;
        return true;
    }));
    for (auto& p : players)
        p->joinOrCreateRoom(namedRoom("course", 1, 1));
    // Waits until every client has an outcome, a room or a refusal, so the totals below are final.
    ASSERT_TRUE(pumpUntil(all, [&] {
        for (auto* p : all)
            if (!inRoom(*p) && !p->probe->saw("joinFailed")) return false;
        return true;
    }));
    int joined = 0, refused = 0;
    for (auto& p : players) {
        if (inRoom(p)) {
            ++joined;
            EXPECT_EQ(p->room()->name, "course");
        }
        refused += p.probe->saw("joinFailed the room is full");
    }
    EXPECT_EQ(joined, 2);
    EXPECT_EQ(refused, 14);
    // The service's own count confirms that the race left no second room behind.
    auto [status, body] = httpGet(server.port(), "/health");
    EXPECT_EQ(status, 200);
    EXPECT_NE(body.find("\"rooms\":1"), std::string::npos) << body;
}

// The red player's calls sent, then a minute of game time, then the blue player: all replayed.
TEST(SocketRooms, BufferedCallsReachAPlayerWhoArrivesAMinuteLaterInOrder) {
    ServerFixture server;
    BeastRoomsClient::Options options;
    options.url = server.url();
    platform::HeadlessOptions headless;
    headless.rooms = std::make_unique<BeastRoomsClient>(options);
    platform::HeadlessDriver red(std::move(headless));
    Rooms& rooms = red.engine().rooms();
    RoomsProbe redProbe(rooms);
    rooms.connect("0.1", "rouge", "rouge");
    rooms.joinOrCreateRoom(namedRoom("rouge", 0, 0));
    // Red's client belongs to the engine, so it is driven by frames and not by pumpUntil. The
    // deadline is in real time, because the answers come over a real socket. The condition is
    // tested once more at the end, so success on the last frame still counts.
    auto realPoll = [&](const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            red.frames(1);
            std::this_thread::sleep_for(200us);
        }
        return done();
    };
    ASSERT_TRUE(realPoll([&] { return rooms.room() != nullptr; }));
    rooms.instantiate(board::room::kGameManager, {});
    // The view id is given by the service, so the calls have to wait until the object has come
    // back.
    ASSERT_TRUE(realPoll([&] { return !redProbe.objects.empty(); }));
    int view = redProbe.objects[0].viewId;
    for (int i = 0; i < 20; ++i)
        rooms.callOthers(view, board::room::kHideCards, {std::int64_t{i}}, true);
    // Moves red's game time on by a minute, after which red must still be in the room, and alone.
    red.advance(60);
    EXPECT_EQ(rooms.room()->players.size(), 1u);

    Player blue = server.connect("bleu");
    blue->joinRoom("rouge");
    // Blue was absent when the calls were made, so all 20 must come from what the service kept.
    // The arguments 0 to 19 then prove their order.
    ASSERT_TRUE(pumpUntil({&blue}, [&] { return blue.probe->calls.size() == 20; }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(std::get<std::int64_t>(blue.probe->calls[i].args[0]), i);
    // The object the calls refer to must reach the late player too, and only once.
    EXPECT_EQ(blue.probe->objects.size(), 1u);
    ASSERT_TRUE(realPoll([&] { return redProbe.saw("playerEntered 2"); }));
}

TEST(SocketRooms, TheMasterRoleIsPassedOnWhenTheMasterDisconnects) {
    ServerFixture server;
    Player a = server.connect("a"), b = server.connect("b");
    a->joinOrCreateRoom(namedRoom("x", 0, 0));
    // Waits for a before b asks, so that a is surely actor 1 and master, and b actor 2.
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return inRoom(a); }));
    b->joinOrCreateRoom(namedRoom("x", 0, 0));
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return inRoom(b); }));
    EXPECT_FALSE(b->isMasterClient());
    a->disconnect();
    ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return b->isMasterClient(); }));
    EXPECT_TRUE(b.probe->saw("playerLeft 1"));
    EXPECT_TRUE(b.probe->saw("master 2"));
}

// One way to misbehave, with the WebSocket close code and the reason text the server must answer
// with.
struct Abuse {
    const char* what;
    std::function<void(RawClient&)> act;
    int code;
    std::string reason;
};

std::string hello() {
    return R"({"v":1,"op":"hello","gameVersion":"0.1","userId":"abuser"})";
}

// Each abuser gets its own connection while red and blue stay in a match on the same server. After
// each cut-off a call is relayed between them, which shows that only the abuser was affected.
TEST(SocketRooms, MalformedOversizedAndFloodingClientsAreCutOffWhileAMatchGoesOn) {
    rooms::ServerOptions options;
    // Small limits make the abuses cheap to send: 8000 bytes pass 4096. The flood is 101 messages
    // with its hello; at 20 a second beyond a burst of 40, it would take about 3 seconds to be
    // within the limit. Red's few messages stay well below.
    options.maxMessageBytes = 4096;
    options.messagesPerSecond = 20;
    options.messageBurst = 40;
    ServerFixture server(options);
    Player red = server.connect("red"), blue = server.connect("blue");
    red->joinOrCreateRoom(namedRoom("match", 0, 0));
    ASSERT_TRUE(pumpUntil({&red, &blue}, [&] { return inRoom(red); }));
    red->instantiate(board::room::kGameManager, {});
    blue->joinOrCreateRoom(namedRoom("match", 0, 0));
    ASSERT_TRUE(pumpUntil({&red, &blue}, [&] { return inRoom(blue) && !blue.probe->objects.empty(); }));
    // Blue's copy of the object gives the view id that red then calls on; both sides use the same
    // id.
    int view = blue.probe->objects[0].viewId;

    // Codes tell the causes apart: 1003 for a kind of frame not accepted, 1007 for broken content,
    // 1008 for a broken rule, 1009 for size.
    const std::vector<Abuse> abuses = {
        {"not JSON", [](RawClient& c) { c.sendText("{\"v\":1,\"op\":"); }, 1007, "malformed JSON"},
        {"too big",
         [](RawClient& c) {
             // The hello comes first so that size is the only rule broken. The spaces would not
             // parse as JSON either, but the expected 1009 shows that size is judged first.
             c.sendText(hello());
             c.sendText(std::string(8000, ' '));
         },
         1009, ""},
        {"a flood",
         [](RawClient& c) {
             // A valid hello, so that the count of messages ends the connection and not the
             // missing greeting.
             c.sendText(hello());
             for (int i = 0; i < 100; ++i)
                 c.sendText(R"({"v":1,"op":"getRoomList"})");
         },
         1008, "too many messages"},
        {"binary", [](RawClient& c) { c.sendBinary("\x01\x02"); }, 1003,
         "binary frames are not part of the protocol"},
        {"no hello", [](RawClient& c) { c.sendText(R"({"v":1,"op":"joinLobby"})"); }, 1008,
         "the first message must be hello"},
        {"another version", [](RawClient& c) { c.sendText(R"({"v":9,"op":"hello"})"); }, 1008,
         "unsupported protocol version (this service speaks v 1)"},
        {"an op that is not text", [](RawClient& c) { c.sendText(R"({"v":1,"op":5})"); }, 1008, "missing field op"},
    };
    int relayed = 0;
    for (const auto& abuse : abuses) {
        SCOPED_TRACE(abuse.what);
        RawClient abuser(server.port());
        abuse.act(abuser);
        auto closed = abuser.closeReason(3s);
        // Must stop the test when nothing came within 3 seconds, as the value is dereferenced
        // next.
        ASSERT_TRUE(closed);
        EXPECT_EQ(closed->first, abuse.code);
        EXPECT_EQ(closed->second, abuse.reason);
        // The counter is both the argument and the total blue must reach, so a call lost in any
        // round fails that round.
        red->callOthers(view, board::room::kHideCards, {std::int64_t{++relayed}}, false);
        ASSERT_TRUE(
            pumpUntil({&red, &blue}, [&] { return static_cast<int>(blue.probe->calls.size()) == relayed; }));
    }
    EXPECT_EQ(red->room()->players.size(), 2u);
    EXPECT_FALSE(red.probe->saw("connectionLost"));
    EXPECT_FALSE(blue.probe->saw("connectionLost"));
}

// The raw client sends nothing at all, so the server has to act on its own timer; the 3 second
// wait leaves ample room after the 300 ms heartbeat.
TEST(SocketRooms, AClientThatNeverSaysHelloIsClosedAfterTheHeartbeat) {
    rooms::ServerOptions options;
    options.heartbeat = 300ms;
    ServerFixture server(options);
    RawClient silent(server.port());
    auto closed = silent.closeReason(3s);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->first, 1008);
    EXPECT_EQ(closed->second, "no hello in time");
}

// Starts the helper program and returns only once it reports that it has joined, so the peer is in
// the room before the test's own client asks for it. Null when it prints nothing in 5 seconds or
// something else first.
std::unique_ptr<ChildProcess> startPeer(const std::string& url, const std::string& room) {
    auto peer =
        std::make_unique<ChildProcess>(std::vector<std::string>{SEMAILLES_TEST_PEER, url, room, "peer"});
    auto line = peer->readLine(5s);
    if (!line || line->rfind("joined", 0) != 0) return nullptr;
    return peer;
}

// The heartbeat also sets the time allowed: with 1 s the notice must come within 1.5 s, with 10 s
// within 10.5 s.
struct DeadPeer {
    const char* what;
    int signal;
    std::chrono::milliseconds heartbeat;
};

// A peer killed outright closes its socket; a frozen one just goes silent and only the heartbeat finds it.
TEST(SocketRooms, APeerKilledOrFrozenIsNoticedByTheOtherWithinTheHeartbeat) {
    for (const DeadPeer& dead : {DeadPeer{"SIGKILL", SIGKILL, 10s}, DeadPeer{"SIGSTOP", SIGSTOP, 1s}}) {
        SCOPED_TRACE(dead.what);
        rooms::ServerOptions options;
        options.heartbeat = dead.heartbeat;
        ServerFixture server(options);
        auto peer = startPeer(server.url(), "duel");
        ASSERT_TRUE(peer);
        Player me = server.connect("me");
        me->joinRoom("duel");
        ASSERT_TRUE(pumpUntil({&me}, [&] { return inRoom(me); }));
        auto start = std::chrono::steady_clock::now();
        peer->signal(dead.signal);
        // The peer joined first, so it is actor 1. Its departure also leaves the test's client as
        // master, which is checked below.
        ASSERT_TRUE(pumpUntil(
            {&me}, [&] { return me.probe->saw("playerLeft 1"); }, dead.heartbeat + 1s));
        EXPECT_LE(std::chrono::steady_clock::now() - start, dead.heartbeat + 500ms);
        EXPECT_TRUE(me->isMasterClient());
        // Ends the frozen peer. SIGKILL works on a stopped process, where most other signals would
        // wait until it is continued.
        peer->signal(SIGKILL);
    }
}

std::unique_ptr<ChildProcess> startServer(std::vector<std::string> args, unsigned short& port) {
    args.insert(args.begin(), {SEMAILLES_ROOMS_EXE, "--listen", "127.0.0.1:0", "--trust-user-ids"});
    auto server = std::make_unique<ChildProcess>(args);
    auto line = server->readLine(5s);
    if (!line || line->rfind("listening on 127.0.0.1:", 0) != 0) return nullptr;
    port = static_cast<unsigned short>(std::stoi(line->substr(line->rfind(':') + 1)));
    return server;
}

TEST(SocketRooms, SigtermTellsTheRoomsThenExitsZero) {
    unsigned short port = 0;
    auto process = startServer({"--drain-seconds", "2"}, port);
    ASSERT_TRUE(process);
    auto [status, body] = httpGet(port, "/health");
    EXPECT_EQ(status, 200);
    EXPECT_NE(body.find("\"status\":\"ok\""), std::string::npos) << body;
    EXPECT_EQ(httpGet(port, "/elsewhere").first, 404);

    BeastRoomsClient::Options options;
    options.url = "ws://127.0.0.1:" + std::to_string(port) + "/";
    // With no reconnection, the shutdown is the last thing each client reports.
    options.reconnectAttempts = 0;
    Player a(std::make_unique<BeastRoomsClient>(options)), b(std::make_unique<BeastRoomsClient>(options));
    for (Player* p : {&a, &b}) {
        (*p)->connect("0.1", "u", "u");
        (*p)->joinOrCreateRoom(namedRoom("salle", 0, 0));
        ASSERT_TRUE(pumpUntil({&a, &b}, [&] { return inRoom(*p); }));
    }
    process->signal(SIGTERM);
    // Both must be told, and with the reason for the shutdown, not just find their socket closed.
    ASSERT_TRUE(pumpUntil({&a, &b},
                          [&] { return a.probe->saw("connectionLost") && b.probe->saw("connectionLost"); }));
    EXPECT_EQ(a.probe->lastStartingWith("connectionLost"), "connectionLost the server is shutting down");
    EXPECT_EQ(b.probe->lastStartingWith("connectionLost"), "connectionLost the server is shutting down");
    EXPECT_FALSE(b.probe->saw("playerLeft")); // told of the shutdown, not of a departure
    // The drain was set to 2 seconds, so 5 are enough for a clean exit.
    EXPECT_EQ(process->wait(5s), 0);
}

TEST(SocketRooms, TheClientNoticesAFrozenServiceAndReconnectsToItsLobby) {
    unsigned short port = 0;
    auto process = startServer({}, port);
    ASSERT_TRUE(process);
    BeastRoomsClient::Options options;
    options.url = "ws://127.0.0.1:" + std::to_string(port) + "/";
    options.heartbeat = 1s;
    // The system can still accept a connection for a stopped process, but no handshake answer
    // follows. This limit ends such an attempt so that the next one can start.
    options.handshakeTimeout = 1s;
    options.firstRetryDelay = 100ms;
    // Enough tries, with the short first delay, for some to remain once the service is continued.
    options.reconnectAttempts = 20;
    Player me(std::make_unique<BeastRoomsClient>(options));
    me->connect("0.1", "me", "me");
    me->joinLobby();
    me->joinOrCreateRoom(namedRoom("seul", 0, 0));
    ASSERT_TRUE(pumpUntil({&me}, [&] { return inRoom(me); }));
    // A stopped process keeps its sockets open, so the client gets no close and can only notice
    // the missing heartbeat.
    process->signal(SIGSTOP);
    ASSERT_TRUE(pumpUntil(
        {&me}, [&] { return me.probe->saw("connectionLost"); }, 3s));
    EXPECT_EQ(me.probe->lastStartingWith("connectionLost"), "connectionLost no heartbeat from the service");
    // The room is dropped at once while the client goes on trying; it does not return to the room
    // by itself here, only to the lobby.
    EXPECT_EQ(me->room(), nullptr);
    EXPECT_EQ(me->state(), RoomsState::Reconnecting);
    process->signal(SIGCONT);
    // The test asks for the lobby only once, so the second lobbyJoined comes from the client
    // restoring it after it reconnects.
    ASSERT_TRUE(pumpUntil(
        {&me}, [&] { return me.probe->count("lobbyJoined") == 2; }, 8s));
    // The outage is reported once, however many attempts it took. The prefix "connected" does not
    // match "connectionLost", so the two counts stay apart.
    EXPECT_EQ(me.probe->count("connectionLost"), 1);
    EXPECT_EQ(me.probe->count("connected"), 2);
    EXPECT_TRUE(me->inLobby());
}

// Behind a TLS proxy, the game's client speaks wss:// and trusts only a certificate of the right name.
TEST(SocketRooms, TheClientReachesTheServiceThroughATlsProxy) {
    ServerFixture server;
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/semailles-tls.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    TlsProxy proxy(folder, server.port());

    BeastRoomsClient::Options secure;
    secure.url = "wss://localhost:" + std::to_string(proxy.port()) + "/";
    // The proxy's own certificate is the authority this client trusts.
    secure.caFile = proxy.certificate();
    Player red(std::make_unique<BeastRoomsClient>(secure));
    red->connect("0.1", "rouge", "rouge");
    red->joinOrCreateRoom(namedRoom("tls", 0, 0));
    // Blue connects directly, without TLS, which shows that both ways in lead to the same rooms.
    Player blue = server.connect("bleu");
    ASSERT_TRUE(pumpUntil({&red, &blue}, [&] { return inRoom(red); }));
    red->instantiate(board::room::kGameManager, {});
    blue->joinRoom("tls");
    ASSERT_TRUE(pumpUntil({&red, &blue}, [&] { return !blue.probe->objects.empty(); }));
    blue->instantiate(board::room::kGameManager, {});
    // Red's object came first, so index 1 is surely blue's own, the one its call goes on.
    ASSERT_TRUE(pumpUntil({&red, &blue}, [&] { return blue.probe->objects.size() == 2; }));
    // A call of the match goes on the sender's own object.
    blue->callOthers(blue.probe->objects[1].viewId, board::room::kHideCards, {}, false);
    ASSERT_TRUE(pumpUntil({&red, &blue}, [&] { return !red.probe->calls.empty(); }));

    BeastRoomsClient::Options unknownAuthority = secure;
    unknownAuthority.caFile.clear();
    BeastRoomsClient::Options anotherName = secure;
    anotherName.url = "wss://127.0.0.1:" + std::to_string(proxy.port()) + "/";
    const std::vector<std::pair<const char*, BeastRoomsClient::Options>> refused = {
        {"an unknown authority", unknownAuthority},
        {"another name", anotherName},
    };
    for (const auto& [what, options] : refused) {
        SCOPED_TRACE(what);
        Player doubtful(std::make_unique<BeastRoomsClient>(options));
        doubtful->connect("0.1", "x", "x");
        ASSERT_TRUE(pumpUntil({&doubtful}, [&] { return doubtful.probe->saw("connectionLost"); }));
        EXPECT_NE(doubtful.probe->lastStartingWith("connectionLost").find("TLS handshake failed"),
                  std::string::npos);
        // The refusal must come before any session exists, so connected is never reported.
        EXPECT_FALSE(doubtful.probe->saw("connected"));
    }
    std::filesystem::remove_all(folder);
}

// Nothing is expected to listen on port 1 of the loopback address, so the connection fails at
// once. Even with the default reconnection settings, a first connection that fails leaves the
// client Disconnected, unlike the lost session above, which goes to Reconnecting.
TEST(SocketRooms, AServiceThatCannotBeReachedIsReportedOnce) {
    BeastRoomsClient::Options options;
    options.url = "ws://127.0.0.1:1/";
    Player me(std::make_unique<BeastRoomsClient>(options));
    me->connect("0.1", "me", "me");
    ASSERT_TRUE(pumpUntil({&me}, [&] { return me.probe->saw("connectionLost"); }));
    EXPECT_EQ(me->state(), RoomsState::Disconnected);
    EXPECT_EQ(me.probe->count("connectionLost"), 1);
}

} // namespace
} // namespace semailles::rooms_test
