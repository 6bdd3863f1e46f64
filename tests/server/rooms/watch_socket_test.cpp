// A hostile watcher over real sockets: whatever it sends, the match it watches goes on untouched.
#include "board/hole_names.h"
#include "board/layouts.h"
#include "board/rules.h"
#include "board/room_protocol.h"
#include "tests/server/rooms/raw_client.h"
#include "tests/server/rooms/server_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace semailles::rooms_test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
namespace protocol = board::room;

// A raw client speaking the protocol by hand.
struct Speaker {
    RawClient socket;
    explicit Speaker(unsigned short port, const std::string& user) : socket(port) {
        say({{"op", "hello"}, {"gameVersion", "0.1"}, {"userId", user}});
        // A timeout gives null, and indexing a null json by key yields null again, so a missing
        // answer shows as a failed expectation and not as an exception.
        EXPECT_EQ(until("connected")["op"], "connected");
    }
    void say(json m) {
        m["v"] = 1;
        socket.sendText(m.dump());
    }
    // The next message of that op; null when the service falls silent first.
    json until(const std::string& op) {
        // The two seconds apply to each message, not to the whole wait, so other traffic prolongs
        // it. Skipped messages move to seen and are not searched by later calls, so waits must
        // follow the order in which the service sends.
        while (auto text = socket.nextText(2s)) {
            json m = json::parse(*text);
            if (m["op"] == op) return m;
            seen.push_back(m);
        }
        return nullptr;
    }
    std::vector<json> seen;
};

TEST(SocketWatch, AWatchersMovesAndCallsAreRefusedAndTheMatchGoesOn) {
    ServerFixture server;
    Speaker red(server.port(), "rouge"), blue(server.port(), "bleu");
    red.say({{"op", "joinOrCreate"},
             {"name", "salle"},
             {"options", {{"maxPlayers", 2}, {"properties", {{"m", 1}, {"p", 0}, {"r", false}}}}}});
    ASSERT_FALSE(red.until("roomJoined").is_null());
    red.say({{"op", "instantiate"}, {"prefab", protocol::kHole}});
    const int hole = red.until("objectCreated")["viewId"];
    blue.say({{"op", "joinRoom"}, {"name", "salle"}});
    ASSERT_FALSE(blue.until("roomJoined").is_null());
    blue.say({{"op", "instantiate"}, {"prefab", protocol::kGameManager}});
    const int manager = blue.until("objectCreated")["viewId"];
    board::HoleCoord h = board::holeAtScan(0);
    // The first pass tries scan 0 again, then 1, 2 and so on: if 0 and 1 were unplayable, h would
    // settle on scan 2 after three passes.
    for (int s = 0; !board::isPlayable(*board::planLayout(board::Plan::Base, board::Side::Humain), h); ++s)
        h = board::holeAtScan(s);
    red.say({{"op", "rpc"},
             {"viewId", hole},
             {"method", protocol::kPlaceHole},
             {"args", {protocol::kRedParent, board::holeName(board::Side::Humain, h), h.row, h.column}}});
    // Argument 0 gives red the first turn, which red's touch near the end needs; the watcher's
    // later attempt with 1 must not change it.
    blue.say({{"op", "rpc"}, {"viewId", manager}, {"method", protocol::kWhoStarts}, {"args", {0}}});
    ASSERT_FALSE(red.until("rpc").is_null()); // the draw, relayed to red

    // A watcher under red's own name, then everything a player may send, and some more.
    Speaker watcher(server.port(), "rouge");
    watcher.say({{"op", protocol::kWatchRoom}, {"name", "salle"}});
    const json watching = watcher.until(protocol::kWatching);
    ASSERT_FALSE(watching.is_null());
    EXPECT_EQ(watching["match"]["names"], json({"rouge", "bleu"}));
    EXPECT_EQ(red.until(protocol::kWatchers)["count"], 1);
    // The first call is the very touch red makes later: were it accepted here, red's turn would
    // already be spent. The last one uses a made-up view and method and must get the same reason,
    // so the refusal rests on who is calling, not on the call.
    const json calls[] = {
        {{"op", "rpc"}, {"viewId", hole}, {"method", protocol::kTouchHole}},
        {{"op", "rpc"}, {"viewId", manager}, {"method", protocol::kWhoStarts}, {"args", {1}}},
        {{"op", "rpc"}, {"viewId", manager}, {"method", protocol::kRematch}, {"buffered", true}},
        {{"op", "rpc"}, {"viewId", 9999}, {"method", "anything"}},
    };
    for (const json& call : calls) {
        watcher.say(call);
        const json refused = watcher.until("callRefused");
        ASSERT_FALSE(refused.is_null()) << call;
        EXPECT_EQ(refused["reason"], "a watcher does not play");
    }
    // Operations other than rpc are refused through "error" instead of "callRefused", with the
    // same reason.
    for (const json& other : {json{{"op", "setPlayerProperties"}, {"properties", {{"wantReplay", "True"}}}},
                              json{{"op", "instantiate"}, {"prefab", protocol::kHole}},
                              json{{"op", "setRoomProperties"}, {"properties", {{"rematch", "piege"}}}}}) {
        watcher.say(other);
        EXPECT_EQ(watcher.until("error")["reason"], "a watcher does not play") << other;
    }
    watcher.say({{"op", "rejoinRoom"}, {"name", "salle"}, {"seat", "00000000000000000000000000000000"}});
    // The reason given is the current watch, not the seat.
    EXPECT_EQ(watcher.until("rejoinFailed")["reason"], "already watching a room");

    // Red's own move is still red's, and everyone sees it once.
    red.say({{"op", "rpc"}, {"viewId", hole}, {"method", protocol::kTouchHole}});
    json relayed = blue.until("rpc");
    // Red's placement was relayed to blue as an rpc too and may still be unread, so rpcs are read
    // past until the touch; null ends the loop when the service falls silent.
    while (!relayed.is_null() && relayed["method"] != protocol::kTouchHole)
        relayed = blue.until("rpc");
    ASSERT_FALSE(relayed.is_null());
    // Red made the room and so is actor 1.
    EXPECT_EQ(relayed["sender"], 1);
    const json move = watcher.until(protocol::kWatchedMove);
    EXPECT_EQ(move["side"], "humain");
    EXPECT_EQ(move["row"], h.row);
    // A message without a method takes the default and passes; one that has a method must be a
    // placement.
    for (const json& m : blue.seen)
        EXPECT_EQ(m.value("method", protocol::kPlaceHole), protocol::kPlaceHole) << "blue saw the watcher's call " << m;
}

} // namespace
} // namespace semailles::rooms_test
