// Watchers of a running match on the room service itself: what they receive, and that they never play.
#include "board/end_of_game.h"
#include "board/hole_names.h"
#include "board/layouts.h"
#include "board/room_protocol.h"
#include "board/rules.h"
#include "server/rooms/logic/room_service.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace semailles::rooms {
namespace {

using board::HalfBoard;
using board::Side;
using nlohmann::json;
using namespace std::chrono_literals;
namespace protocol = board::room;

// Drives a RoomService in-process with JSON messages and checks what a further session receives
// when it watches a two-player match. Messages go in through ok(); replies and broadcasts come
// back as parsed JSON in outbox.sent, one list per session in arrival order, which watch(),
// lastOf() and allOf() search. The fixture seats both players and places their holes, start()
// opens the match, and playNext() sends a move while applying it to the test's own two
// half-boards. Those boards and toMove must stay in step with the room, so start() comes before
// the first playNext().
struct RecordingOutbox final : Outbox {
    void send(SessionId to, Frame frame) override { sent[to].push_back(json::parse(*frame)); }
    std::map<SessionId, std::vector<json>> sent;
};

// Needs at least kRows arrays of kColumns integers: operator[] on a const json array checks no
// bounds.
HalfBoard fromRows(const json& rows) {
    HalfBoard half;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kColumns; ++c)
            half.set(r, c, rows[r][c].get<int>());
    return half;
}

// Red (session 1, "rouge") and blue (2, "bleu") in a classic match room, every hole placed, red to move.
class Watching : public ::testing::Test {
  protected:
    void SetUp() override {
        ServiceLimits limits;
        // Small enough to fill: in the test of the limit, sessions 3 and 4 take both places and
        // session 5 is refused.
        limits.maxWatchersPerRoom = 2;
        // The service reads its time from the fixture's now, which stays put unless a test changes
        // it, so no delay can run out by itself in the middle of a test.
        service = std::make_unique<RoomService>(outbox, limits, nullptr, [this] { return now; });
        greet(1, "rouge");
        greet(2, "bleu");
        ok(1, {{"op", "joinOrCreate"},
               {"name", "salle"},
               {"options", {{"maxPlayers", 2}, {"properties", {{"m", 1}, {"p", 0}, {"r", false}}}}}});
        ok(2, {{"op", "joinRoom"}, {"name", "salle"}});
        ok(2, {{"op", "instantiate"}, {"prefab", protocol::kGameManager}});
        // View ids are not read back from the replies: the tests count on the room numbering its
        // objects from 1 in order of creation, so the manager must be created before the holes.
        manager = 1;
        for (int side = 0; side < 2; ++side)
            for (int s = 0; s < board::kHoles; ++s) {
                ok(side + 1, {{"op", "instantiate"}, {"prefab", protocol::kHole}});
                // The manager holds id 1, so red's holes start at 2 and blue's at 2 + kHoles.
                // Creating anything else before or between the holes would shift these ids.
                const int view = 2 + side * board::kHoles + s;
                views[{side, s}] = view;
                const board::HoleCoord h = board::holeAtScan(s);
                const Side who = side == 0 ? Side::Humain : Side::Bot;
                ok(side + 1, {{"op", "rpc"},
                              {"viewId", view},
                              {"method", protocol::kPlaceHole},
                              {"args", {side == 0 ? protocol::kRedParent : protocol::kBlueParent,
                                        board::holeName(who, h), h.row, h.column}}});
            }
        // The local copy must start from the layout the room uses, or the holes playNext() picks
        // would drift from the real match.
        humain = *board::planLayout(board::Plan::Base, Side::Humain);
        bot = *board::planLayout(board::Plan::Base, Side::Bot);
    }
    void greet(SessionId id, const char* user) {
        service->open(id);
        ok(id, {{"op", "hello"}, {"gameVersion", "0.1"}, {"userId", user}});
    }
    // Checks only that handle() returns something false. A refusal sent as a reply, such as
    // callRefused, passes here too, so a test that cares must look in the outbox. ASSERT_FALSE
    // leaves this helper, not the test that called it.
    void ok(SessionId id, json body) {
        body["v"] = kProtocolVersion;
        ASSERT_FALSE(service->handle(id, body));
    }
    // Sent by blue, which also created the manager. The argument 0 goes with toMove starting at
    // Humain: red moves first.
    void start() { ok(2, {{"op", "rpc"}, {"viewId", manager}, {"method", protocol::kWhoStarts}, {"args", {0}}}); }
    // operator[] would add a 0 for an unknown key; SetUp fills in both sides and all the scan
    // indices beforehand.
    int viewOf(Side side, board::HoleCoord h) { return views[{side == Side::Humain ? 0 : 1, board::scanIndex(h)}]; }
    // The side to move plays its first playable hole, on the room and on the test's own board.
    board::HoleCoord playNext() {
        HalfBoard& mover = toMove == Side::Humain ? humain : bot;
        HalfBoard& other = toMove == Side::Humain ? bot : humain;
        for (int s = 0; s < board::kHoles; ++s) {
            const board::HoleCoord h = board::holeAtScan(s);
            if (!board::isPlayable(mover, h)) continue;
            const SessionId id = toMove == Side::Humain ? 1 : 2;
            // The move goes out from the session that holds the side at the start, 1 for red and 2
            // for blue. A player who came back under another session has to send its move by hand.
            ok(id, {{"op", "rpc"}, {"viewId", viewOf(toMove, h)}, {"method", protocol::kTouchHole}});
            board::playMove(mover, other, h, board::Mode::Avion);
            toMove = board::other(toMove);
            return h;
        }
        // ADD_FAILURE rather than a fatal assertion, which cannot be used in a function that
        // returns a value.
        ADD_FAILURE() << "no playable hole";
        return {};
    }
    // The answer to a watch: the first message it brought.
    json watch(SessionId id, const char* room = "salle") {
        // The size before the call is the index of the first new message, so the answer is found
        // even if others follow it. With no new message the result is a null json.
        const std::size_t before = outbox.sent[id].size();
        ok(id, {{"op", protocol::kWatchRoom}, {"name", room}});
        return outbox.sent[id].size() > before ? outbox.sent[id][before] : json();
    }
    // Searches from the newest message back. Without a match it gives a null json, which tests
    // check with is_null(); indexing that temporary by key gives null again, so a comparison with
    // a real value fails without throwing.
    json lastOf(SessionId id, const std::string& op) {
        for (auto it = outbox.sent[id].rbegin(); it != outbox.sent[id].rend(); ++it)
            if ((*it)["op"] == op) return *it;
        return nullptr;
    }
    std::vector<json> allOf(SessionId id, const std::string& op) {
        std::vector<json> found;
        for (const auto& m : outbox.sent[id])
            if (m["op"] == op) found.push_back(m);
        return found;
    }

    // Declared before service, as now is, so that both outlive it: members are destroyed in
    // reverse order.
    RecordingOutbox outbox;
    std::chrono::steady_clock::time_point now{};
    std::unique_ptr<RoomService> service;
    std::map<std::pair<int, int>, int> views; // (side, scan index) -> view id
    int manager = 0;
    HalfBoard humain, bot;
    Side toMove = Side::Humain;
};

TEST_F(Watching, AWatcherComingHalfwayGetsTheMatchSoFarThenEveryMove) {
    start();
    // Red, blue, red: three moves leave blue to play, which is why the live moves below begin with
    // "bot".
    for (int i = 0; i < 3; ++i)
        playNext();
    greet(3, "curieux");
    const json watching = watch(3);
    ASSERT_EQ(watching["op"], protocol::kWatching) << watching;
    const json& match = watching["match"];
    EXPECT_EQ(match["variant"], "Avion");
    EXPECT_EQ(match["names"], json({"rouge", "bleu"}));
    EXPECT_EQ(match["moves"].size(), 3u);
    EXPECT_EQ(watching["watchers"], 1);
    // The moves replayed from the layout give the room's board.
    HalfBoard h = fromRows(match["startHumain"]), b = fromRows(match["startBot"]);
    EXPECT_EQ(h, *board::planLayout(board::Plan::Base, Side::Humain));
    // Each move is [side, row, column]; the side decides which half-board sows and which one faces
    // it.
    for (const auto& m : match["moves"]) {
        const bool red = m[0] == "humain";
        board::playMove(red ? h : b, red ? b : h, {m[1].get<int>(), m[2].get<int>()}, board::Mode::Avion);
    }
    EXPECT_EQ(h, humain);
    EXPECT_EQ(b, bot);
    EXPECT_EQ(fromRows(match["humain"]), humain);
    // Both players see that someone watches.
    for (SessionId player : {1, 2})
        EXPECT_EQ(lastOf(player, protocol::kWatchers)["count"], 1);

    // Then every move, live, in order, and nothing of the players' own traffic.
    std::vector<board::HoleCoord> played;
    for (int i = 0; i < 4; ++i)
        played.push_back(playNext());
    const auto live = allOf(3, protocol::kWatchedMove);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(live.size(), played.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(live[i]["side"], i % 2 == 0 ? "bot" : "humain");
        EXPECT_EQ(live[i]["row"], played[i].row);
        EXPECT_EQ(live[i]["column"], played[i].column);
    }
    EXPECT_TRUE(allOf(3, "rpc").empty());

    // Leaving touches nothing of the match: the players are told the count, and play on.
    ok(3, {{"op", "leaveRoom"}});
    EXPECT_EQ(outbox.sent[3].back()["op"], "roomLeft");
    EXPECT_EQ(lastOf(1, protocol::kWatchers)["count"], 0);
    playNext();
    EXPECT_TRUE(lastOf(1, "callRefused").is_null());
    EXPECT_TRUE(lastOf(2, "callRefused").is_null());
    // Still the four live moves: the three earlier ones came inside the match of the first answer,
    // and the one just played was not sent to a session that had left.
    EXPECT_EQ(allOf(3, protocol::kWatchedMove).size(), played.size());
}

TEST_F(Watching, AWatcherNeverPlays) {
    start();
    greet(3, "rouge"); // even under a player's own name
    ASSERT_EQ(watch(3)["op"], protocol::kWatching);
    // Counted after the watch, since the arrival of a watcher itself sends the players a new
    // count.
    const std::size_t redSaw = outbox.sent[1].size(), blueSaw = outbox.sent[2].size();
    const board::HoleCoord first = board::holeAtScan(0);
    struct Case {
        const char* what;
        json message;
        const char* answer;
    };
    // The order matters: the checks after the loop read the last answer, from the second watch,
    // and the last callRefused, from the rematch.
    const Case cases[] = {
        {"red's move, in red's turn",
         {{"op", "rpc"}, {"viewId", viewOf(Side::Humain, first)}, {"method", protocol::kTouchHole}},
         "callRefused"},
        {"who starts", {{"op", "rpc"}, {"viewId", manager}, {"method", protocol::kWhoStarts}, {"args", {1}}},
         "callRefused"},
        {"a card", {{"op", "rpc"}, {"viewId", manager}, {"method", protocol::kCardInfo}}, "callRefused"},
        {"the rematch", {{"op", "rpc"}, {"viewId", manager}, {"method", protocol::kRematch}}, "callRefused"},
        {"a new object", {{"op", "instantiate"}, {"prefab", protocol::kHole}}, "error"},
        {"the rematch answer", {{"op", "setPlayerProperties"}, {"properties", {{"wantReplay", "True"}}}}, "error"},
        {"the room's properties", {{"op", "setRoomProperties"}, {"properties", {{"p", 3}}}}, "error"},
        {"a seat", {{"op", "joinRoom"}, {"name", "salle"}}, "joinFailed"},
        {"another room", {{"op", "createRoom"}, {"name", "autre"}, {"options", json::object()}}, "createFailed"},
        {"a second watch", {{"op", protocol::kWatchRoom}, {"name", "salle"}}, protocol::kWatchFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ok(3, c.message);
        EXPECT_EQ(outbox.sent[3].back()["op"], c.answer) << outbox.sent[3].back();
    }
    EXPECT_EQ(outbox.sent[3].back()["reason"], "already watching a room");
    EXPECT_EQ(lastOf(3, "callRefused")["reason"], "a watcher does not play");
    // Nobody saw any of it, and the match is as it was: red still moves first.
    EXPECT_EQ(outbox.sent[1].size(), redSaw);
    EXPECT_EQ(outbox.sent[2].size(), blueSaw);
    playNext();
    EXPECT_TRUE(lastOf(1, "callRefused").is_null());
    EXPECT_EQ(lastOf(3, protocol::kWatchedMove)["side"], "humain");
}

TEST_F(Watching, OnlyARunningMatchWithRoomForOneMoreIsWatched) {
    greet(3, "curieux");
    // A refused watch leaves the session free to ask again, so session 3 serves for several
    // refusals before it gets in.
    EXPECT_EQ(watch(3)["reason"], "the match has not started");
    EXPECT_EQ(watch(3, "nulle")["reason"], "no room of that name");
    greet(9, "autre");
    ok(9, {{"op", "createRoom"}, {"name", "bavardage"}, {"options", json::object()}});
    EXPECT_EQ(watch(3, "bavardage")["reason"], "that room holds no match");
    // A player cannot watch its own room.
    EXPECT_EQ(watch(1)["reason"], "already in a room");

    start();
    greet(4, "deux");
    greet(5, "trois");
    EXPECT_EQ(watch(3)["op"], protocol::kWatching);
    EXPECT_EQ(watch(4)["op"], protocol::kWatching);
    EXPECT_EQ(watch(5)["reason"], "the match has as many watchers as it takes");
    // A watcher who goes frees its place; the room stays a room of two players.
    service->close(4);
    EXPECT_EQ(lastOf(1, protocol::kWatchers)["count"], 1);
    EXPECT_EQ(watch(5)["op"], protocol::kWatching);
    greet(6, "quatre");
    ok(6, {{"op", "joinRoom"}, {"name", "salle"}});
    EXPECT_EQ(outbox.sent[6].back()["reason"], "the room is full");
    // A watcher is in no room for its friends.
    ok(6, {{"op", "findFriends"}, {"userIds", {"curieux"}}});
    EXPECT_EQ(outbox.sent[6].back()["statuses"][0]["room"], "");

    // Stops as soon as the test's own boards show a loser; the cap of 400 moves keeps a match that
    // never ends from hanging the test, and the check of "over" then fails.
    for (int i = 0; i < 400 && !board::classicLoser(humain, bot); ++i)
        playNext();
    ASSERT_TRUE(lastOf(3, protocol::kWatchedMove)["over"].get<bool>());
    // Sessions 3 and 5 still hold both watcher places, so this reason also shows that the end of
    // the match is reported ahead of the limit.
    EXPECT_EQ(watch(6)["reason"], "the match is over");
}

TEST_F(Watching, ADroppedPlayerAndALeavingOneAreShownAndTheLastOneEndsTheWatch) {
    start();
    playNext();
    greet(3, "curieux");
    watch(3);
    // Closing the session without leaveRoom is a drop: the seat is kept and the watcher hears
    // playerAway, not playerLeft.
    service->close(2);
    EXPECT_EQ(lastOf(3, "playerAway")["actor"], 2);
    // Blue comes back with its seat and plays on; the watcher follows.
    greet(4, "bleu");
    // The seat value came with blue's first roomJoined. Handing it back lets the new session 4
    // take over as actor 2, where a plain join would ask for a new place.
    const std::string seat = lastOf(2, "roomJoined")["seat"].get<std::string>();
    ok(4, {{"op", "rejoinRoom"}, {"name", "salle"}, {"seat", seat}});
    ASSERT_EQ(outbox.sent[4].back()["op"], "roomJoined");
    EXPECT_EQ(outbox.sent[4].back()["room"]["watchers"], 1);
    EXPECT_EQ(lastOf(3, "playerBack")["actor"], 2);
    // Sent directly, because playNext() would use the closed session 2. The local boards are not
    // updated, so playNext() must not be called after this.
    ok(4, {{"op", "rpc"}, {"viewId", viewOf(Side::Bot, board::holeAtScan(0))}, {"method", protocol::kTouchHole}});
    EXPECT_EQ(lastOf(3, protocol::kWatchedMove)["side"], "bot");

    // A player who leaves ends the match for everyone; when the room empties the watch ends.
    ok(1, {{"op", "leaveRoom"}});
    EXPECT_EQ(lastOf(3, "playerLeft")["actor"], 1);
    greet(5, "tard");
    // The room still exists with blue in it, so the answer is about the match and not about a
    // missing room.
    EXPECT_EQ(watch(5)["reason"], "the match is over");
    ok(4, {{"op", "leaveRoom"}});
    EXPECT_EQ(lastOf(3, protocol::kWatchEnded)["reason"], "the players have left");
    // Watching nothing more, the client may go elsewhere.
    ok(3, {{"op", "createRoom"}, {"name", "ailleurs"}, {"options", json::object()}});
    EXPECT_EQ(outbox.sent[3].back()["op"], "roomJoined");
}

} // namespace
} // namespace semailles::rooms
