// The chat on the room service: who may speak in a room, what a line may hold, how fast, and what the
// others receive (the line cleaned and the sender's proven user id, whatever the client claimed).
#include "board/chat_text.h"
#include "board/room_protocol.h"
#include "server/rooms/logic/room_service.h"
#include "tests/server/rooms/recording_outbox.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace semailles::rooms {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Whether a player owns the chat is an ordinary player property that the client sets itself. The
// value goes out as a JSON boolean, which matters because the text "true" does not count as
// ownership.
json owns(bool yes) {
    return msg({{"op", "setPlayerProperties"}, {"properties", {{board::room::kOwnsChat, yes}}}});
}

// Sessions 1 and 2 play a classic match room; 3 is connected and in no room.
class Chat : public ::testing::Test {
protected:
    // Also called by hand to start over in the middle of a test: it replaces the service, and with
    // it the rooms and rates, but leaves `outbox` and `now` as they were. The service reads its
    // time from `now`, so time passes only when a test moves it.
    void SetUp() override {
        service = std::make_unique<RoomService>(outbox, ServiceLimits{}, nullptr, [this] { return now; });
        for (SessionId id : {1, 2, 3}) {
            service->open(id);
            ASSERT_FALSE(service->handle(id, msg({{"op", "hello"},
                                                  {"gameVersion", "0.1"},
                                                  {"userId", std::string("player").append(std::to_string(id))},
                                                  {"nickname", "Nick"}})));
        }
        // Session 1 creates the room and session 2 joins it. Both must then own the chat, since
        // one player without it is enough to have every line refused.
        for (SessionId id : {1, 2}) {
            ASSERT_FALSE(service->handle(id, msg({{"op", "joinOrCreate"},
                                                  {"name", "match"},
                                                  {"options", {{"maxPlayers", 2}, {"properties", {{"p", 0}, {"m", 1}}}}}})));
            ASSERT_FALSE(service->handle(id, owns(true)));
        }
    }
    // What `to` received last of op "chat" or "chatRefused", or null.
    json lastChat(SessionId to) {
        // Read from the newest back, as the same outbox also records joins and property changes.
        for (auto it = outbox.sent[to].rbegin(); it != outbox.sent[to].rend(); ++it)
            if ((*it)["op"] == "chat" || (*it)["op"] == "chatRefused") return *it;
        return nullptr;
    }
    // Counts relayed lines only, not refusals. A sender's own line comes back to it and counts
    // too.
    std::size_t chatsTo(SessionId to) {
        std::size_t n = 0;
        for (const auto& m : outbox.sent[to])
            n += m["op"] == "chat";
        return n;
    }
    // Empty when the service dealt with the line, even by refusing it with "chatRefused"; a text
    // only when the message broke the protocol. A test of a refusal must therefore look at the
    // outbox as well.
    std::optional<std::string> say(SessionId from, json line) {
        line["op"] = "chat";
        return service->handle(from, msg(std::move(line)));
    }

    // `now` and `outbox` are declared before the service that uses them, so they are destroyed
    // after it.
    std::chrono::steady_clock::time_point now{};
    RecordingOutbox outbox;
    std::unique_ptr<RoomService> service;
};

TEST_F(Chat, APhraseAndATextReachBothPlayersUnderTheSendersProvenName) {
    // The whole message is compared below, so a claimed name or number that got through, even as
    // an extra field, would fail the test.
    ASSERT_FALSE(say(1, {{"phrase", 3}, {"from", "someoneElse"}, {"sender", 9}}));
    for (SessionId to : {1, 2})
        EXPECT_EQ(lastChat(to), msg({{"op", "chat"}, {"sender", 1}, {"from", "player1"}, {"phrase", 3}}));
    // Outer blanks go, and each inner run of blanks, the tab included, becomes one space.
    ASSERT_FALSE(say(2, {{"text", "  bien  joué\t!  "}}));
    for (SessionId to : {1, 2})
        EXPECT_EQ(lastChat(to), msg({{"op", "chat"}, {"sender", 2}, {"from", "player2"}, {"text", "bien joué !"}}));
    EXPECT_EQ(chatsTo(3), 0u);
}

TEST_F(Chat, ALineIsRefusedToWhoeverMayNotSpeakAndNobodyElseSeesIt) {
    struct Case {
        const char* what;
        SessionId from;
        std::function<void()> before;
        const char* reason;
    };
    // Each `before` takes away one condition for speaking from a room where all of them hold.
    const std::vector<Case> cases = {
        {"a player in no room", 3, [] {}, "not in a room"},
        {"a sender who does not own it", 1, [this] { ASSERT_FALSE(service->handle(1, owns(false))); },
         "the chat is not yours"},
        {"an opponent who does not own it", 1, [this] { ASSERT_FALSE(service->handle(2, owns(false))); },
         "every player must own the chat"},
        {"an ownership that is not true but a text", 1,
         [this] {
             // The property itself is accepted, as any value may be stored; it is the later line
             // that gets refused.
             ASSERT_FALSE(service->handle(
                 2, msg({{"op", "setPlayerProperties"}, {"properties", {{board::room::kOwnsChat, "true"}}}})));
         },
         "every player must own the chat"},
        {"alone in the room", 1, [this] { ASSERT_FALSE(service->handle(2, msg({{"op", "leaveRoom"}}))); },
         "nobody to talk to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh room for each case, or a lost ownership or an empty seat would carry over into
        // the next one.
        SetUp();
        outbox.sent.clear();
        c.before();
        ASSERT_FALSE(say(c.from, {{"text", "hello"}}));
        EXPECT_EQ(lastChat(c.from), msg({{"op", "chatRefused"}, {"reason", c.reason}}));
        for (SessionId other : {1, 2, 3})
            EXPECT_EQ(chatsTo(other), 0u);
    }
}

TEST_F(Chat, ALineThatCannotBeShownIsRefusedOrCleaned) {
    const std::string longest(board::room::kChatTextChars, 'a');
    std::string euros;
    for (int i = 0; i < board::room::kChatTextChars; ++i)
        euros += "€";
    struct Case {
        json line;
        json relayed; // null: refused with `reason`
        const char* reason;
    };
    // Phrases run from 0 to kChatPhrases - 1, so the count itself is the first one refused. The
    // literal "a\x01" "b" is split because a hex escape takes in every hex digit after it:
    // unsplit, it would read \x01b.
    const std::vector<Case> cases = {
        {{{"phrase", board::room::kChatPhrases}}, nullptr, "no such phrase"},
        {{{"phrase", -1}}, nullptr, "no such phrase"},
        {{{"text", longest}}, longest, ""},
        {{{"text", longest + "b"}}, nullptr, "the text is too long"},
        // 120 characters of three bytes each are a line, though 360 bytes.
        {{{"text", euros}}, euros, ""},
        {{{"text", "   \t\r\n "}}, nullptr, "the text is empty"},
        {{{"text", "\u200b\u2066\ufeff"}}, nullptr, "the text is empty"},
        {{{"text", "a\x01" "b\x1b[31mc\x7f"}}, "ab[31mc", ""},
        // Marks that reorder or hide what follows are taken out; the letters stay.
        {{{"text", "gg\u202e\u2066 evil\u200d\u00ad"}}, "gg evil", ""},
        {{{"text", "line\none\u2028two"}}, "line one two", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.dump());
        // There are more cases than the burst of five lines, so without this step the later ones
        // would be refused for their rate instead of their text.
        now += 10s; // never the rate
        ASSERT_FALSE(say(1, c.line));
        if (c.relayed.is_null()) {
            EXPECT_EQ(lastChat(1), msg({{"op", "chatRefused"}, {"reason", c.reason}}));
        } else {
            EXPECT_EQ(lastChat(2)["text"], c.relayed);
            // The sender reads the cleaned line, not what it typed.
            EXPECT_EQ(lastChat(1), lastChat(2));
        }
    }
}

TEST_F(Chat, AMessageThatIsNoChatLineBreaksTheProtocol) {
    // The last text is 8 * 120 + 1 = 961 spaces. It would clean to nothing, yet the answer is
    // about its length, so that bound is checked on the raw text.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::object(), "a chat line is a phrase or a text"},
        {{{"phrase", 1}, {"text", "both"}}, "a chat line is a phrase or a text"},
        {{{"phrase", "1"}}, "field phrase must be an integer"},
        {{{"phrase", 1.5}}, "field phrase must be an integer"},
        {{{"text", 7}}, "field text must be text"},
        {{{"text", std::string(8 * board::room::kChatTextChars + 1, ' ')}}, "field text is too long"},
    };
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line.dump());
        // The clock stands still over six lines, one more than the burst, and the sixth still gets
        // its protocol error rather than a refusal for speed.
        EXPECT_EQ(say(1, line), reason);
    }
    EXPECT_EQ(chatsTo(2), 0u);
}

TEST_F(Chat, AFloodIsCutAtTheBoundAndTheLineComesBackWithTime) {
    int relayed = 0;
    // All twenty lines fall in the same instant, so nothing is earned back: five pass and fifteen
    // are refused.
    for (int i = 0; i < 20; ++i) {
        ASSERT_FALSE(say(1, {{"phrase", 0}}));
        relayed += lastChat(1)["op"] == "chat";
    }
    EXPECT_EQ(relayed, 5); // the burst
    EXPECT_EQ(chatsTo(2), 5u);
    EXPECT_EQ(lastChat(1), msg({{"op", "chatRefused"}, {"reason", "too many chat lines, wait a little"}}));
    // Refused lines count too: a flood of empty texts does not keep the bucket full.
    now += 2s;
    ASSERT_FALSE(say(1, {{"phrase", 1}}));
    EXPECT_EQ(lastChat(2)["phrase"], 1);
    // Two seconds earned one line back, and the line before this one spent it.
    ASSERT_FALSE(say(1, {{"phrase", 1}}));
    EXPECT_EQ(lastChat(1)["op"], "chatRefused");
    // The other player's bound is its own.
    ASSERT_FALSE(say(2, {{"phrase", 2}}));
    EXPECT_EQ(lastChat(1)["phrase"], 2);
}

TEST_F(Chat, NothingOfTheChatIsKeptForWhoeverComesLater) {
    ASSERT_FALSE(say(1, {{"text", "before you came"}}));
    ASSERT_FALSE(service->handle(2, msg({{"op", "leaveRoom"}})));
    // Emptied before the return, so that any old line replayed on joining would be counted.
    // Session 1 stays, which keeps the room alive meanwhile.
    outbox.sent[2].clear();
    ASSERT_FALSE(service->handle(2, msg({{"op", "joinRoom"}, {"name", "match"}})));
    EXPECT_EQ(chatsTo(2), 0u);
}

TEST(ChatText, CuttingNeverSplitsACharacter) {
    // Lengths are in characters, not bytes: "añb" is four bytes, and cutting it to two characters
    // keeps three of them.
    EXPECT_EQ(board::room::cutChatText("añb", 2), "añ");
    EXPECT_EQ(board::room::cutChatText("ab", 5), "ab");
    EXPECT_EQ(board::room::chatTextLength("日本語"), 3u);
    // Broken bytes are dropped, not passed on.
    EXPECT_EQ(board::room::cleanChatText("a\xc3" "b\xe2\x82" "c\xed\xa0\x80" "d\xc0\xaf"), "abcd");
}

} // namespace
} // namespace semailles::rooms
