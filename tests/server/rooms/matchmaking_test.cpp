// Matchmaking, roles, buffered calls and presence on the room service's own logic, in process.
#include "platform/headless/headless_driver.h"
#include "board/room_protocol.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "tests/server/rooms/room_client_fixture.h"

#include <gtest/gtest.h>

namespace semailles::rooms_test {
namespace {

// Plays the game's random matchmaking: join a random room with the expected properties, and
// create one with them when none is open.
class RandomSeeker final : public RoomsListener {
public:
    // The seeker listens for as long as it lives and its destructor calls the client again, so the
    // client must outlive it: the tests declare their players before their seekers.
    RandomSeeker(Rooms& rooms, RoomCreation created) : rooms_(rooms), created_(std::move(created)) {
        rooms_.addListener(*this);
    }
    ~RandomSeeker() override { rooms_.removeListener(*this); }
    // Searches with the very properties its own room would carry, so two seekers made alike can
    // meet: the first finds nothing and creates, the second finds that room.
    void seek(int maxPlayers = 2) { rooms_.joinRandomRoom(created_.properties, maxPlayers); }
    void onRandomJoinFailed(const std::string&) override { rooms_.createRoom(created_); }

private:
    Rooms& rooms_;
    RoomCreation created_;
};

// GoogleTest builds a new fixture, and so a new service, for each test: rooms, users and actor
// numbers do not carry over from one test to the next. Players are locals of the test body and are
// gone before the service is.
class InProcessRooms : public ::testing::Test {
protected:
    // Returns without waiting for the lobby to be entered. A test that depends on it waits for
    // inLobby() itself.
    Player connect(const std::string& user, const std::string& version = "0.1") {
        Player p(service.client());
        p->connect(version, user, user);
        p->joinLobby();
        return p;
    }
    // Each wait gives up after half a second and returns false, which the callers turn into a test
    // failure with ASSERT_TRUE.
    bool pump(const std::vector<Player*>& players, const std::function<bool()>& condition) {
        return pumpUntil(players, condition, std::chrono::milliseconds(500));
    }

    InProcessRoomService service;
};

struct MeetingCase {
    const char* what;
    RoomCreation first;  // what the first player's room is made with
    RoomProperties seek; // what the second expects
    std::string secondVersion;
    // True when the second player must land in the first one's room; false when its search must
    // fail and it ends in a room of its own.
    bool meet;
};

// Here "m" is the variant's name as text, and the layouts go under two keys. The casts make them
// 64-bit integers, the type the expected properties in the cases use.
RoomCreation attackRoom(const std::string& name, const std::string& mode, int ph, int pb) {
    RoomCreation c;
    c.name = name;
    c.maxPlayers = 2;
    c.properties = {{"m", mode}, {"ph", std::int64_t{ph}}, {"pb", std::int64_t{pb}}, {"r", true}};
    c.lobbyProperties = {"m", "ph", "pb", "r"};
    return c;
}

// Each case changes one thing between the room on offer and the search. The last one only swaps
// the layouts, 3 and 5 against 5 and 3: each value has to match under its own key, not just be
// present.
TEST_F(InProcessRooms, RandomJoinMeetsOnlyTheSameProperties) {
    const std::vector<MeetingCase> cases = {
        {"same variant and layout", randomRoom(1, 2), classicRoom(1, 2, true), "0.1", true},
        {"another variant", randomRoom(0, 2), classicRoom(1, 2, true), "0.1", false},
        {"another layout", randomRoom(1, 0), classicRoom(1, 2, true), "0.1", false},
        {"a friend room", namedRoom("ami42", 1, 2), classicRoom(1, 2, true), "0.1", false},
        {"a rematch room", namedRoom("joueur1", 1, 2), classicRoom(1, 2, true), "0.1", false},
        {"another game version", randomRoom(1, 2), classicRoom(1, 2, true), "0.2", false},
        {"an attack room",
         attackRoom("12joueur7", "Avion", 3, 5),
         {{"m", std::string("Avion")}, {"ph", std::int64_t{3}}, {"pb", std::int64_t{5}}, {"r", true}},
         "0.1",
         true},
        {"an attack room of other layouts",
         attackRoom("12joueur7", "Avion", 3, 5),
         {{"m", std::string("Avion")}, {"ph", std::int64_t{5}}, {"pb", std::int64_t{3}}, {"r", true}},
         "0.1",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player a = connect("a");
        Player b = connect("b", c.secondVersion);
        a->createRoom(c.first);
        // The room must exist before the second player searches, or a case that should meet could
        // fail for want of a room.
        ASSERT_TRUE(pump({&a, &b}, [&] { return a->room() != nullptr; }));

        // Only the properties matter here. The seeker uses them both as what it expects and as
        // what it creates with, so the rest can come from any random room.
        RoomCreation own = randomRoom(0, 0);
        own.properties = c.seek;
        RandomSeeker seeker(*b.rooms, own);
        seeker.seek();
        // Holds in both outcomes, since a failed search makes the seeker create a room. Whether
        // they met is told by the room names below.
        ASSERT_TRUE(pump({&a, &b}, [&] { return b->room() != nullptr; }));
        EXPECT_EQ(b->room()->name == a->room()->name, c.meet);
        EXPECT_EQ(b.probe->saw("randomJoinFailed"), !c.meet);
        EXPECT_EQ(a->room()->players.size(), c.meet ? 2u : 1u);
    }
}

// With rooms for two, p0 creates, p1 joins it, p2 finds that room full and creates, p3 joins p2,
// and p4 is left alone in a third room.
TEST_F(InProcessRooms, RandomPlayersAreMatchedInPairsInTheOrderTheyCame) {
    std::vector<Player> players;
    std::vector<std::unique_ptr<RandomSeeker>> seekers;
    std::vector<Player*> all;
    for (int i = 0; i < 5; ++i)
        players.push_back(connect(std::string("p").append(std::to_string(i)))); // GCC 12 -O3 warns falsely on "p" + std::string
    // Pointers are taken only once the vector has stopped growing, because a push_back that
    // reallocates would move the players and leave earlier pointers dangling.
    for (auto& p : players)
        all.push_back(&p);
    for (auto& p : players) {
        seekers.push_back(std::make_unique<RandomSeeker>(*p.rooms, randomRoom(0, 0)));
        seekers.back()->seek();
        // Each player is seated before the next one searches, which fixes the order the pairs are
        // checked against.
        ASSERT_TRUE(pump(all, [&] { return p->room() != nullptr; }));
    }
    EXPECT_EQ(players[0]->room()->name, players[1]->room()->name);
    EXPECT_EQ(players[2]->room()->name, players[3]->room()->name);
    EXPECT_NE(players[0]->room()->name, players[2]->room()->name);
    EXPECT_EQ(players[4]->room()->players.size(), 1u);
    // Actor numbers follow the order of entry: the creator is 1 and holds the master role, the one
    // who joins is 2.
    EXPECT_EQ(players[1]->localActor(), 2);
    EXPECT_TRUE(players[0]->isMasterClient());
    EXPECT_FALSE(players[1]->isMasterClient());
    // A random room does not publish user ids: each player knows only its own.
    EXPECT_EQ(players[1]->room()->players[0].userId, "");
    EXPECT_EQ(players[1]->room()->players[1].userId, "p1");
}

TEST_F(InProcessRooms, AClosedOrHiddenRoomIsNotFoundAtRandom) {
    for (bool close : {true, false}) {
        Player a = connect("a");
        Player b = connect("b");
        a->createRoom(randomRoom(0, 0));
        ASSERT_TRUE(pump({&a}, [&] { return a->room() != nullptr; }));
        if (close)
            a->setRoomOpen(false);
        else
            a->setRoomVisible(false);
        // The properties match the room's, so only the closed or hidden state can make this fail.
        // No RandomSeeker is used, so the failure creates no room.
        b->joinRandomRoom(classicRoom(0, 0, true), 2);
        ASSERT_TRUE(pump({&a, &b}, [&] { return b.probe->saw("randomJoinFailed"); }));
    }
}

TEST_F(InProcessRooms, TheMasterRoleIsPassedToTheOldestPlayerWhenTheMasterLeaves) {
    Player a = connect("a"), b = connect("b"), c = connect("c");
    RoomCreation room = namedRoom("salon", 0, 0);
    // A named room otherwise takes two players, and this test needs a third to see who inherits
    // the role.
    room.maxPlayers = 3;
    for (Player* p : {&a, &b, &c}) {
        (*p)->joinOrCreateRoom(room);
        // Entering one at a time gives a, b and c the actor numbers 1, 2 and 3.
        ASSERT_TRUE(pump({&a, &b, &c}, [&] { return (*p)->room() != nullptr; }));
    }
    EXPECT_EQ(c->room()->masterActor, 1);
    a->leaveRoom();
    // Each client keeps its own view of the room, so the new master is awaited in both.
    ASSERT_TRUE(
        pump({&a, &b, &c}, [&] { return c->room()->masterActor == 2 && b->room()->masterActor == 2; }));
    EXPECT_TRUE(b->isMasterClient());
    EXPECT_TRUE(c.probe->saw("playerLeft 1"));
    EXPECT_TRUE(c.probe->saw("master 2"));
    EXPECT_EQ(c->room()->players.size(), 2u);
    // The actor numbers of a room are never given twice.
    a->joinRoom("salon");
    ASSERT_TRUE(pump({&a, &b, &c}, [&] { return a->room() != nullptr; }));
    // Numbers 1 to 3 were given out, so the returning player gets 4 and not its old 1. Coming back
    // does not return the master role either, which stays with actor 2.
    EXPECT_EQ(a->localActor(), 4);
    EXPECT_FALSE(a->isMasterClient());
}

// The red player sets up its side, then waits a minute of virtual time before the blue one comes.
TEST_F(InProcessRooms, BufferedCallsAreReplayedInOrderToAPlayerWhoArrivesAMinuteLater) {
    platform::HeadlessOptions options;
    // The client has to be in the options before they are moved into the driver.
    options.rooms = service.client();
    platform::HeadlessDriver red(std::move(options));
    RoomsProbe redProbe(red.engine().rooms());
    red.engine().rooms().connect("0.1", "rouge", "rouge");
    red.engine().rooms().joinOrCreateRoom(namedRoom("rouge", 0, 0));
    ASSERT_TRUE(red.advanceUntil([&] { return red.engine().rooms().room() != nullptr; }, 1));
    red.engine().rooms().instantiate(board::room::kGameManager, {});
    ASSERT_TRUE(red.advanceUntil([&] { return !redProbe.objects.empty(); }, 1));
    int view = redProbe.objects.front().viewId;
    // Sixteen holes in two rows of eight: i = 11 gives row 1, column 3 and the name "TrouH13".
    for (int i = 0; i < 16; ++i)
        red.engine().rooms().callOthers(view, board::room::kPlaceHole,
                                        {std::string("TrouH"),
                                         "TrouH" + std::to_string(i / 8) + std::to_string(i % 8),
                                         std::int64_t{i / 8}, std::int64_t{i % 8}, 1.25, 0.5, 0.0},
                                        true);
    // Sent while red is alone and not kept by the room, so blue must never see it.
    red.engine().rooms().callOthers(view, "notBuffered", {}, false);
    red.engine().rooms().callOthers(
        view, board::room::kCardInfo, {std::string("rouge"), std::string("V : 3 | D : 1"), std::string()}, true);
    red.advance(60);

    Player blue = connect("bleu");
    blue->joinOrCreateRoom(namedRoom("rouge", 0, 0));
    // Sixteen placements and one card make 17. The wait accepts more, and the exact count below is
    // what would reveal a replayed "notBuffered".
    ASSERT_TRUE(pump({&blue}, [&] { return blue.probe->calls.size() >= 17; }));
    // Red is driven by its own engine and not by pump(), so it needs a frame to take in blue's
    // arrival before redProbe is checked.
    red.frames(1);
    ASSERT_EQ(blue.probe->objects.size(), 1u);
    EXPECT_EQ(blue.probe->objects[0].viewId, view);
    ASSERT_EQ(blue.probe->calls.size(), 17u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(blue.probe->calls[i].method, board::room::kPlaceHole);
        // Arguments 2 and 3 are the row and column, so comparing them with i proves the replay
        // kept the order of sending.
        EXPECT_EQ(std::get<std::int64_t>(blue.probe->calls[i].args[2]), i / 8);
        EXPECT_EQ(std::get<std::int64_t>(blue.probe->calls[i].args[3]), i % 8);
        // A replayed call still names the player who first made it, not the room.
        EXPECT_EQ(blue.probe->calls[i].senderActor, 1);
    }
    EXPECT_EQ(blue.probe->calls[16].method, board::room::kCardInfo);
    // The object came before the calls on it, and the room told the red player of the arrival.
    EXPECT_LT(std::find(blue.probe->events.begin(), blue.probe->events.end(), "objectCreated 1") -
                  blue.probe->events.begin(),
              std::find(blue.probe->events.begin(), blue.probe->events.end(), "rpc MajPositionTrou") -
                  blue.probe->events.begin());
    EXPECT_TRUE(redProbe.saw("playerEntered 2"));
    EXPECT_TRUE(redProbe.calls.empty()); // calls go to the others only
}

TEST_F(InProcessRooms, ALeavingPlayersBufferedCallsAreClearedWhenTheRoomSaysSo) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "cleared" : "kept");
        RoomCreation room = namedRoom(cleanup ? "clear" : "keep", 0, 0);
        room.maxPlayers = 3;
        room.cleanupCacheOnLeave = cleanup;
        Player a = connect("a"), b = connect("b"), late = connect("late");
        a->joinOrCreateRoom(room);
        ASSERT_TRUE(pump({&a}, [&] { return a->room() != nullptr; }));
        b->joinOrCreateRoom(room);
        ASSERT_TRUE(pump({&a, &b}, [&] { return b->room() != nullptr; }));
        b->instantiate("Carte", {});
        // The view id comes with the created object, so b has to hear of it before it can call on
        // it.
        ASSERT_TRUE(pump({&a, &b}, [&] { return !b.probe->objects.empty(); }));
        b->callOthers(b.probe->objects[0].viewId, board::room::kCardInfo, {std::string("b")}, true);
        // Once a has received the call, the room has handled it, so b's departure cannot overtake
        // it.
        ASSERT_TRUE(pump({&a, &b}, [&] { return !a.probe->calls.empty(); }));
        b->leaveRoom();
        ASSERT_TRUE(pump({&a, &b}, [&] { return a.probe->saw("playerLeft 2"); }));
        late->joinOrCreateRoom(room);
        ASSERT_TRUE(pump({&a, &late}, [&] { return late->room() != nullptr; }));
        // With cleanup, b's object goes along with the call made on it. Without it, the late
        // player gets both although their owner has left.
        EXPECT_EQ(late.probe->calls.size(), cleanup ? 0u : 1u);
        EXPECT_EQ(late.probe->objects.size(), cleanup ? 0u : 1u);
    }
}

TEST_F(InProcessRooms, PlayerPropertiesAndNicknamesReachTheOtherPlayer) {
    Player a = connect("a"), b = connect("b");
    a->joinOrCreateRoom(namedRoom("x", 0, 0));
    ASSERT_TRUE(pump({&a}, [&] { return a->room() != nullptr; }));
    a->setPlayerProperties({{"type", std::string("Rouge")}, {"wantReplay", std::string("Null")}});
    b->joinOrCreateRoom(namedRoom("x", 0, 0));
    ASSERT_TRUE(pump({&a, &b}, [&] { return b->room() != nullptr; }));
    // What was set before the arrival is part of the room as it is joined.
    EXPECT_EQ(std::get<std::string>(b->room()->players[0].properties.at("type")), "Rouge");
    EXPECT_EQ(b->room()->players[0].userId, "a"); // the room publishes user ids
    a->setPlayerProperties({{"pseudo", std::string("a")}});
    b->setNickname("Bleu du ciel");
    // The two changes travel in opposite directions, so the wait looks at a's property as b sees
    // it and at b's nickname as a sees it. count() comes first because at() throws on a key that
    // has not arrived yet.
    ASSERT_TRUE(pump({&a, &b}, [&] {
        auto& p = b->room()->players[0].properties;
        return p.count("pseudo") && std::get<std::string>(p.at("pseudo")) == "a" &&
               a->room()->players[1].nickname == "Bleu du ciel";
    }));
    EXPECT_EQ(std::get<std::string>(a->room()->players[0].properties.at("pseudo")), "a");
}

TEST_F(InProcessRooms, FriendStatusSaysWhoIsOnlineAndInWhichRoom) {
    Player me = connect("moi"), inRoom = connect("ami1"), idle = connect("ami2");
    // The adjacent literals join into one name, "ami137", which the status must report for this
    // player.
    inRoom->joinOrCreateRoom(namedRoom("ami1"
                                       "37",
                                       0, 0));
    ASSERT_TRUE(pump({&me, &inRoom, &idle}, [&] { return inRoom->room() != nullptr; }));
    me->findFriends({"ami1", "ami2", "absent"});
    ASSERT_TRUE(pump({&me}, [&] { return !me.probe->friends.empty(); }));
    // Each answer adds one entry to friends, holding a status for each id in the order asked: in a
    // room, online without one, and not connected.
    const auto& s = me.probe->friends[0];
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].online);
    EXPECT_EQ(s[0].room, "ami137");
    EXPECT_TRUE(s[1].online);
    EXPECT_EQ(s[1].room, "");
    EXPECT_FALSE(s[2].online);
    idle->disconnect();
    me->findFriends({"ami2"});
    // The first answer is still in the list, so the second is awaited by size and read at index 1.
    ASSERT_TRUE(pump({&me}, [&] { return me.probe->friends.size() == 2; }));
    EXPECT_FALSE(me.probe->friends[1][0].online);
}

// The friends screen asks every frame; the service sees one lookup at a time, the latest one next.
TEST_F(InProcessRooms, FriendLookupsAskedWhileOneIsAnsweredAreFoldedIntoTheLatest) {
    Player me = connect("moi"), ami = connect("ami");
    ASSERT_TRUE(pump({&me, &ami}, [&] { return me->inLobby() && ami->inLobby(); }));
    for (const char* who : {"x", "y", "ami"})
        me->findFriends({who});
    // "x" is sent at once, "y" waits, and "ami" takes the place of "y": three requests give two
    // answers.
    ASSERT_TRUE(pump({&me}, [&] { return me.probe->friends.size() == 2; }));
    // One more poll would bring in a third answer if "y" had been sent after all.
    me.rooms->poll();
    ASSERT_EQ(me.probe->friends.size(), 2u);
    EXPECT_EQ(me.probe->friends[0][0].userId, "x");
    EXPECT_EQ(me.probe->friends[1][0].userId, "ami");
    EXPECT_TRUE(me.probe->friends[1][0].online);
}

TEST_F(InProcessRooms, TheLobbyListsVisibleRoomsWithTheirLobbyProperties) {
    Player watcher = connect("w"), a = connect("a"), b = connect("b");
    RoomCreation room = randomRoom(1, 2);
    // Added after the room's lobby properties were chosen, so it belongs to the room but is not
    // among those the lobby shows: the listing has 3 properties without it.
    room.properties["secret"] = std::string("not listed");
    a->createRoom(room);
    b->createRoom(namedRoom("hidden", 0, 0));
    ASSERT_TRUE(pump({&watcher, &a, &b}, [&] { return a->room() && b->room(); }));
    // Hiding b's room leaves one listing, so the check on the list's first entry can only be about
    // a's room.
    b->setRoomVisible(false);
    ASSERT_TRUE(pump({&watcher, &a, &b}, [&] { return watcher->roomList().size() == 1; }));
    const RoomListing& listed = watcher->roomList()[0];
    EXPECT_EQ(listed.name, a->room()->name);
    EXPECT_EQ(listed.players, 1);
    EXPECT_EQ(listed.maxPlayers, 2);
    EXPECT_EQ(listed.properties.size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(listed.properties.at("p")), 2);
    a->leaveRoom();
    // A room whose last player leaves disappears from the list, and the watcher learns of it
    // without joining the lobby again.
    ASSERT_TRUE(pump({&watcher, &a, &b}, [&] { return watcher->roomList().empty(); }));
    EXPECT_TRUE(watcher->inLobby());
}

// A client that makes and leaves rooms quickly costs each lobby client one list per flush, not one per
// change.
TEST_F(InProcessRooms, ABurstOfRoomChangesReachesTheLobbyAsOneList) {
    Player watcher = connect("w"), a = connect("a"), b = connect("b"), c = connect("c");
    // Everyone is in the lobby before the lists are counted, so that arrivals are not mistaken for
    // the burst.
    ASSERT_TRUE(pump({&watcher, &a, &b, &c},
                     [&] { return watcher->inLobby() && a->inLobby() && b->inLobby() && c->inLobby(); }));
    std::size_t before = watcher.probe->lists.size();
    a->createRoom(randomRoom(0, 0));
    b->createRoom(randomRoom(1, 0));
    c->createRoom(randomRoom(0, 1));
    // A single poll after three creations: it must deliver one list that already holds all three
    // rooms.
    watcher.rooms->poll();
    ASSERT_EQ(watcher.probe->lists.size(), before + 1);
    EXPECT_EQ(watcher.probe->lists.back().size(), 3u);
}

TEST_F(InProcessRooms, JoiningAFullClosedOrMissingRoomFailsWithAReason) {
    Player a = connect("a"), b = connect("b"), c = connect("c");
    a->joinOrCreateRoom(namedRoom("duo", 0, 0));
    ASSERT_TRUE(pump({&a}, [&] { return a->room() != nullptr; }));
    b->joinRoom("duo");
    ASSERT_TRUE(pump({&a, &b}, [&] { return b->room() != nullptr; }));
    c->joinRoom("duo");
    c->joinRoom("nowhere");
    // Unlike joinOrCreateRoom, createRoom does not fall back to joining when the name is taken, so
    // it fails here.
    c->createRoom(namedRoom("duo", 0, 0));
    // The three requests are sent back to back, so the wait counts both join failures as well as
    // the create failure before the reasons are read.
    ASSERT_TRUE(
        pump({&c}, [&] { return c.probe->count("joinFailed") == 2 && c.probe->saw("createFailed"); }));
    EXPECT_TRUE(c.probe->saw("joinFailed the room is full"));
    EXPECT_TRUE(c.probe->saw("joinFailed no room of that name"));
    EXPECT_EQ(c->room(), nullptr);
}

TEST_F(InProcessRooms, ADroppedPlayerLeavesItsRoom) {
    Player a = connect("a"), b = connect("b");
    a->joinOrCreateRoom(namedRoom("duo", 0, 0));
    ASSERT_TRUE(pump({&a}, [&] { return a->room() != nullptr; }));
    b->joinOrCreateRoom(namedRoom("duo", 0, 0));
    ASSERT_TRUE(pump({&a, &b}, [&] { return b->room() != nullptr; }));
    // drop() needs the concrete client type. The unchecked cast holds because connect() builds
    // every player of this fixture on a client of this service.
    service.drop(static_cast<platform::InProcessRoomsClient&>(*a.rooms));
    // Both ends must notice: b sees actor 1 leave and, as the only one left, becomes master, while
    // a learns that its connection is lost and no longer has a room.
    ASSERT_TRUE(
        pump({&a, &b}, [&] { return b.probe->saw("playerLeft 1") && a.probe->saw("connectionLost"); }));
    EXPECT_TRUE(b->isMasterClient());
    EXPECT_EQ(a->room(), nullptr);
    EXPECT_EQ(a->state(), RoomsState::Disconnected);
}

} // namespace
} // namespace semailles::rooms_test
