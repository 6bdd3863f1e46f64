// The protocol's refusals on the room service itself, and the small pieces the server is built of.
#include "server/rooms/logic/message_reader.h"
#include "board/room_protocol.h"
#include "server/rooms/logic/rate_limiter.h"
#include "server/rooms/logic/room_service.h"
#include "tests/server/rooms/recording_outbox.h"
#include "server/rooms/options.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace semailles::rooms {
namespace {

using nlohmann::json;

// Seats two sessions in one room before each test: session 1 creates it and owns the networked
// object, session 2 joins. Tests drive RoomService::handle directly, without sockets, and read
// what each session would receive from the outbox. A broken protocol comes back as handle's return
// value, while a request that is merely out of place returns nothing and leaves an error message
// in the sender's outbox.
class Protocol : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the service is built, which takes the limits in its constructor. Small enough
        // for a test to fill the buffer with a few calls.
        limits.maxBufferedPerRoom = 3;
        service = std::make_unique<RoomService>(outbox, limits);
        for (SessionId id : {1, 2}) {
            service->open(id);
            ASSERT_FALSE(service->handle(
                id, msg({{"op", "hello"}, {"gameVersion", "0.1"}, {"userId", std::string("u").append(std::to_string(id))}})));
            // Both sessions send the same request: the first finds no room and makes it, the
            // second finds it and takes the other of its two places.
            ASSERT_FALSE(service->handle(
                id, msg({{"op", "joinOrCreate"}, {"name", "match"}, {"options", {{"maxPlayers", 2}}}})));
        }
        ASSERT_FALSE(service->handle(1, msg({{"op", "instantiate"}, {"prefab", board::room::kHole}})));
    }
    // Needs at least one message already sent to that session, since back() on an empty vector is
    // undefined. The reference may dangle once another message is recorded for the session, so
    // read it at once.
    const json& last(SessionId id) { return outbox.sent[id].back(); }

    // Declared before the service, so it is destroyed after it.
    RecordingOutbox outbox;
    ServiceLimits limits;
    std::unique_ptr<RoomService> service;
};

TEST_F(Protocol, AMessageThatBreaksTheProtocolIsRefusedWithAReasonAndChangesNothing) {
    // The first three cases are built without msg(), which would add the right version. msg({})
    // starts from null and becomes an object holding only "v", so it gets past the version check
    // and fails on the missing op.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::array(), "a message must be a JSON object"},
        {json{{"op", "joinLobby"}}, "unsupported protocol version (this service speaks v 1)"},
        {json{{"v", 2}, {"op", "joinLobby"}}, "unsupported protocol version (this service speaks v 1)"},
        {msg({{"op", "teleport"}}), "unknown op"},
        {msg({}), "missing field op"},
        {msg({{"op", "hello"}, {"gameVersion", "0.1"}, {"userId", "again"}}), "hello was already said"},
        {msg({{"op", "rpc"}, {"viewId", "one"}, {"method", "m"}}), "field viewId must be an integer"},
        {msg({{"op", "rpc"}, {"viewId", 1}, {"method", std::string(65, 'x')}}), "field method is too long"},
        {msg({{"op", "joinRandom"}, {"expected", 3}}), "field expected must be an object"},
        {msg({{"op", "createRoom"}, {"options", {{"maxPlayers", -1}}}}),
         "option maxPlayers must be an integer from 0 to 255"},
        {msg({{"op", "findFriends"}, {"userIds", {1, 2}}}), "userIds must be short texts"},
    };
    for (const auto& [message, reason] : cases) {
        SCOPED_TRACE(message.dump());
        // Session 2 already has messages from the setup, so the count is compared with its earlier
        // value, not with zero.
        std::size_t before = outbox.sent[2].size();
        EXPECT_EQ(service->handle(2, message), reason);
        EXPECT_EQ(outbox.sent[2].size(), before); // nothing was sent: the transport closes with the reason
    }
    // Still the room from the setup: the refused createRoom added none.
    EXPECT_EQ(service->roomCount(), 1u);
    // The match goes on.
    ASSERT_FALSE(service->handle(1, msg({{"op", "rpc"}, {"viewId", 1}, {"method", board::room::kTouchHole}})));
    EXPECT_EQ(last(2)["method"], board::room::kTouchHole);
}

TEST_F(Protocol, TheFirstMessageMustBeHello) {
    service->open(3);
    EXPECT_EQ(service->handle(3, msg({{"op", "joinLobby"}})), "the first message must be hello");
    // The refusal above did not use up the session's hello: this one is read as a first message
    // and fails only on its own missing field.
    EXPECT_EQ(service->handle(3, msg({{"op", "hello"}, {"gameVersion", "0.1"}})), "missing field userId");
}

TEST_F(Protocol, ARoomKeepsABoundedNumberOfBufferedCalls) {
    // The networked object is the first of three kept messages.
    for (int i = 0; i < 2; ++i)
        ASSERT_FALSE(
            service->handle(1, msg({{"op", "rpc"}, {"viewId", 1}, {"method", "m"}, {"buffered", true}})));
    // The object and two calls fill the limit of 3, so this fourth message is not kept. handle
    // still returns nothing, and the sender learns of it through its outbox.
    ASSERT_FALSE(
        service->handle(1, msg({{"op", "rpc"}, {"viewId", 1}, {"method", "m"}, {"buffered", true}})));
    EXPECT_EQ(last(1)["op"], "error");
    EXPECT_EQ(last(1)["reason"], "the room keeps no more buffered messages");
    // Unbuffered calls still go.
    ASSERT_FALSE(service->handle(1, msg({{"op", "rpc"}, {"viewId", 1}, {"method", "live"}})));
    EXPECT_EQ(last(2)["method"], "live");
}

// Unlike a broken protocol, these mistakes return no reason to close on; session 2 stays usable
// from one request to the next.
TEST_F(Protocol, RequestsOutOfPlaceAreAnsweredNotPunished) {
    EXPECT_FALSE(service->handle(2, msg({{"op", "rpc"}, {"viewId", 99}, {"method", "m"}})));
    EXPECT_EQ(last(2)["reason"], "no networked object with that view id");
    EXPECT_FALSE(service->handle(2, msg({{"op", "joinRoom"}, {"name", "other"}})));
    EXPECT_EQ(last(2)["reason"], "already in a room");
    EXPECT_FALSE(service->handle(
        2, msg({{"op", "setPlayerProperties"}, {"properties", {{"big", std::string(5000, 'x')}}}})));
    EXPECT_EQ(last(2)["reason"], "player properties are too large");
}

TEST(MessageReader, RefusesWhatIsNotJsonOrNestsTooDeep) {
    std::string error;
    EXPECT_FALSE(readMessage("{not json", error));
    EXPECT_EQ(error, "malformed JSON");
    // The brackets balance, so this is valid JSON and only its depth can be the cause.
    EXPECT_FALSE(readMessage(std::string(100, '[') + std::string(100, ']'), error));
    EXPECT_EQ(error, "message nests too deep");
    // Brackets inside a string are text and do not count as nesting.
    EXPECT_TRUE(readMessage(R"({"text":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", error));
}

TEST(RateLimiter, AllowsABurstThenTheSteadyRate) {
    // Time is passed in by the caller, so the test moves the clock by hand and never sleeps.
    auto t = RateLimiter::Clock::time_point{};
    RateLimiter limiter(10, 5, t);
    int allowed = 0;
    for (int i = 0; i < 20; ++i)
        allowed += limiter.allow(t);
    EXPECT_EQ(allowed, 5);
    t += std::chrono::milliseconds(1000);
    allowed = 0;
    for (int i = 0; i < 20; ++i)
        allowed += limiter.allow(t);
    EXPECT_EQ(allowed, 5); // ten earned, but a burst is five at most
    // The loop above emptied the allowance; at 10 a second, 100 ms earns back exactly one call.
    t += std::chrono::milliseconds(100);
    EXPECT_TRUE(limiter.allow(t));
    EXPECT_FALSE(limiter.allow(t));
}

TEST(ServerOptions, ReadsTheCommandLine) {
    std::string error;
    auto o = parseServerOptions({"--listen", "0.0.0.0:7000", "--threads", "2", "--redis",
                                 "redis://127.0.0.1:6379", "--heartbeat-seconds", "0.5"},
                                error);
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "0.0.0.0");
    EXPECT_EQ(o->port, 7000);
    EXPECT_EQ(o->threads, 2);
    EXPECT_EQ(*o->redisUrl, "redis://127.0.0.1:6379");
    EXPECT_EQ(o->heartbeat, std::chrono::milliseconds(500));
    // In order: an address without a port, a count of zero, a URL of another scheme, an unknown
    // option, and an option without its value.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--listen", "nowhere"},
                                         {"--threads", "0"},
                                         {"--redis", "http://x"},
                                         {"--bogus", "1"},
                                         {"--threads"}}) {
        EXPECT_FALSE(parseServerOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace semailles::rooms
