// The chat as a hostile client speaks it, raw over real sockets: a forged sender, oversized texts,
// control characters, a flood and a client in no room. The others read only what the service relays,
// under the user id the connection said hello with.
#include "board/room_protocol.h"
#include "tests/server/rooms/raw_client.h"
#include "tests/server/rooms/server_fixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace semailles::rooms_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A raw client that said hello as `userId` and sits in the match room "talk", owning the chat.
struct Talker {
    RawClient raw;
    Talker(unsigned short port, const std::string& userId) : raw(port) {
        send({{"op", "hello"}, {"gameVersion", "0.1"}, {"userId", userId}});
        EXPECT_EQ(next("connected")["op"], "connected");
    }
    void send(json m) {
        m["v"] = 1;
        raw.sendText(m.dump());
    }
    void sit() {
        send({{"op", "joinOrCreate"},
              {"name", "talk"},
              {"options", {{"maxPlayers", 2}, {"properties", {{"p", 0}, {"m", 1}}}}}});
        EXPECT_EQ(next("roomJoined")["op"], "roomJoined");
        send({{"op", "setPlayerProperties"}, {"properties", {{board::room::kOwnsChat, true}}}});
    }
    void say(json line) {
        line["op"] = board::room::kChatOp;
        send(std::move(line));
    }
    // The next message of that op, skipping the others; null when none comes within the time.
    json next(const std::string& op, std::chrono::milliseconds within = 3s) { return nextOf({op}, within); }
    json nextOf(const std::vector<std::string>& ops, std::chrono::milliseconds within = 3s) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            auto text = raw.nextText(std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now()));
            if (!text) return nullptr;
            json m = json::parse(*text);
            if (std::find(ops.begin(), ops.end(), m["op"]) != ops.end()) return m;
        }
        return nullptr;
    }
};

TEST(ChatSockets, AHostileClientReachesTheOthersOnlyAsTheServiceRelaysIt) {
    ServerFixture server;
    Talker red(server.port(), "red"), blue(server.port(), "blue");
    red.sit();
    blue.sit();
    // Both know the other owns the chat: red sees blue's answer, blue its own.
    ASSERT_FALSE(red.next("playerEntered").is_null());
    ASSERT_FALSE(red.next("playerProperties").is_null());
    ASSERT_FALSE(blue.next("playerProperties").is_null());

    // A forged sender and name are the service's to write.
    red.say({{"text", "it was blue"}, {"from", "blue"}, {"sender", 2}});
    json got = blue.next("chat");
    EXPECT_EQ(got["from"], "red");
    EXPECT_EQ(got["sender"], 1);
    EXPECT_EQ(got["text"], "it was blue");

    // Control, bidirectional and zero-width characters never reach the reader.
    red.say({{"text", "\x07gg\x1b[2J\u202e\u200b  wp"}});
    EXPECT_EQ(blue.next("chat")["text"], "gg[2J wp");

    // One character past the bound is refused to the sender alone.
    red.say({{"text", std::string(board::room::kChatTextChars + 1, 'x')}});
    EXPECT_EQ(red.next("chatRefused")["reason"], "the text is too long");

    // A flood: what is left of the burst of five passes, the rest is refused, the connection stays.
    for (int i = 0; i < 30; ++i)
        red.say({{"phrase", 2}});
    int relayed = 0, refused = 0;
    for (int i = 0; i < 30; ++i) { // red's own lines come back to it too
        json m = red.nextOf({"chat", "chatRefused"});
        ASSERT_FALSE(m.is_null());
        if (m["op"] == "chat") {
            ++relayed;
        } else {
            EXPECT_EQ(m["reason"], board::room::kChatTooFast);
            ++refused;
        }
    }
    EXPECT_EQ(relayed, 2);
    EXPECT_EQ(refused, 28);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(blue.next("chat")["phrase"], 2);

    // A client in no room is refused; nobody hears it.
    Talker stranger(server.port(), "stranger");
    stranger.say({{"text", "let me in"}});
    EXPECT_EQ(stranger.next("chatRefused")["reason"], "not in a room");
    // Blue's own next line is the next it reads: nothing of the flood or the stranger came between.
    blue.say({{"phrase", 0}});
    got = blue.next("chat");
    EXPECT_EQ(got["from"], "blue");
    EXPECT_EQ(got["phrase"], 0);

    // A text far past any bound breaks the protocol: the connection is closed, the room goes on.
    red.say({{"text", std::string(8 * board::room::kChatTextChars + 1, 'x')}});
    auto closed = red.raw.closeReason(3s);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->first, 1008);
    EXPECT_EQ(closed->second, "field text is too long");
}

} // namespace
} // namespace semailles::rooms_test
