// A dropped player's seat in a running match, on the room service itself and its clock.
#include "board/hole_names.h"
#include "board/layouts.h"
#include "server/rooms/logic/room_service.h"
#include "tests/server/rooms/recording_outbox.h"
#include "board/room_protocol.h"
#include "tests/match/shortest_end.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace semailles::rooms {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Red (session 1) and blue (session 2) in a classic match room, one hole placed, nothing drawn yet.
class Seats : public ::testing::Test {
  protected:
    // The order fixes the ids the tests rely on: red joins first and is actor 1, blue is actor 2,
    // red's hole becomes view 1 and blue's manager view 2. One test calls this again to get a
    // fresh service.
    void SetUp() override {
        // The service reads the time through this lambda, so a test moves the clock by adding to
        // now and never sleeps.
        service = std::make_unique<RoomService>(outbox, ServiceLimits{}, nullptr, [this] { return now; });
        greet(1, "rouge");
        greet(2, "bleu");
        ok(1, {{"op", "joinOrCreate"},
               {"name", "salle"},
               {"options", {{"maxPlayers", 2}, {"properties", {{"m", 1}, {"p", 0}, {"r", false}}}}}});
        ok(2, {{"op", "joinRoom"}, {"name", "salle"}});
        ok(1, {{"op", "instantiate"}, {"prefab", board::room::kHole}});
        ok(2, {{"op", "instantiate"}, {"prefab", board::room::kGameManager}});
        ok(1, {{"op", "rpc"},
               {"viewId", 1},
               {"method", board::room::kPlaceHole},
               {"args", {"TrouH", "TrouH00", 0, 0}}});
    }
    void greet(SessionId id, const char* user) {
        service->open(id);
        ok(id, {{"op", "hello"}, {"gameVersion", "0.1"}, {"userId", user}});
    }
    // Checks only what handle returns. A request that is turned down by a message still passes
    // here, as each rejoinFailed below shows, so tests must also look at the outbox. The ASSERT
    // leaves this helper only, not the calling test.
    void ok(SessionId id, json body) { ASSERT_FALSE(service->handle(id, msg(std::move(body)))); }
    // Blue draws on its own manager, view 2. From then on the match is running, which is what
    // makes a dropped seat worth keeping.
    void start() { ok(2, {{"op", "rpc"}, {"viewId", 2}, {"method", board::room::kWhoStarts}, {"args", {0}}}); }
    // The last message of that kind sent to the session, or null.
    json lastOf(SessionId id, const std::string& op) {
        for (auto it = outbox.sent[id].rbegin(); it != outbox.sent[id].rend(); ++it)
            if ((*it)["op"] == op) return *it;
        return nullptr;
    }
    int countOf(SessionId id, const std::string& op) {
        int n = 0;
        for (const auto& m : outbox.sent[id])
            n += m["op"] == op;
        return n;
    }
    // Reads the outbox, not the service, so the secret can still be fetched after the session has
    // closed. The session must have joined a room, or get throws on the null value.
    std::string secretOf(SessionId id) { return lastOf(id, "roomJoined")["seat"].get<std::string>(); }
    // Takes the newest message to the session as the answer, so the reply must be the last thing
    // the service sends it.
    json rejoin(SessionId id, const std::string& secret) {
        ok(id, {{"op", "rejoinRoom"}, {"name", "salle"}, {"seat", secret}});
        return outbox.sent[id].back();
    }

    RecordingOutbox outbox;
    std::chrono::steady_clock::time_point now{};
    // Declared after the outbox and the clock it refers to, so it is destroyed before them.
    std::unique_ptr<RoomService> service;
};

// Pins the limit from both sides: at 59 s the sweep leaves the seat alone, at exactly 60 s it
// gives it up.
TEST_F(Seats, ASeatIsKeptForTheGracePeriodThenGivenUp) {
    start();
    service->close(2);
    json away = lastOf(1, "playerAway");
    ASSERT_FALSE(away.is_null());
    EXPECT_EQ(away["actor"], 2);
    EXPECT_EQ(away["seconds"], 60);
    now += 59s;
    service->expireAwaySeats();
    EXPECT_EQ(countOf(1, "playerLeft"), 0);
    now += 1s;
    service->expireAwaySeats();
    ASSERT_EQ(countOf(1, "playerLeft"), 1);
    EXPECT_EQ(lastOf(1, "playerLeft")["actor"], 2);
    // A return comes on a new session with the same user id; the secret is still read from the log
    // of session 2.
    greet(3, "bleu");
    EXPECT_EQ(rejoin(3, secretOf(2))["op"], "rejoinFailed");
}

// The grace ends on the clock, not when the sweep comes by: a return a moment late is refused, and the
// other player is told at once that its opponent left.
TEST_F(Seats, AReturnPastTheGraceIsRefusedBeforeTheSweep) {
    start();
    const std::string blue = secretOf(2);
    service->close(2);
    now += 60s;
    greet(3, "bleu");
    json answer = rejoin(3, blue);
    EXPECT_EQ(answer["op"], "rejoinFailed");
    EXPECT_EQ(answer["reason"], "no seat kept for you in that room");
    ASSERT_EQ(countOf(1, "playerLeft"), 1);
    EXPECT_EQ(lastOf(1, "playerLeft")["actor"], 2);
    EXPECT_EQ(countOf(1, "playerBack"), 0);
    // The refused return has already given the seat up, so the sweep must not announce the
    // departure a second time.
    service->expireAwaySeats();
    EXPECT_EQ(countOf(1, "playerLeft"), 1);
}

// A seat is bound to both the user id and the current secret. The thief has the right secret but
// the wrong user, then blue tries an unknown secret and red's, and only then its own.
TEST_F(Seats, OnlyTheSeatsOwnSecretTakesItBackAndOnlyOnce) {
    start();
    const std::string blue = secretOf(2), red = secretOf(1);
    service->close(2);
    // Another player who got hold of blue's secret cannot take blue's seat with it.
    greet(5, "voleur");
    EXPECT_EQ(rejoin(5, blue)["op"], "rejoinFailed");
    greet(3, "bleu");
    for (const std::string& wrong : {std::string("00000000000000000000000000000000"), red}) {
        SCOPED_TRACE(wrong);
        json answer = rejoin(3, wrong);
        EXPECT_EQ(answer["op"], "rejoinFailed");
        EXPECT_EQ(answer["reason"], "no seat kept for you in that room");
    }
    // The failed tries above must not have used up the seat.
    json back = rejoin(3, blue);
    ASSERT_EQ(back["op"], "roomJoined");
    EXPECT_EQ(back["actor"], 2);
    EXPECT_TRUE(back["rejoined"].get<bool>());
    EXPECT_EQ(back["match"]["toMove"], "humain");
    EXPECT_EQ(back["match"]["moves"].size(), 0u);
    EXPECT_EQ(lastOf(1, "playerBack")["actor"], 2);
    // Each return hands out a new secret. After the second drop below, the old one is refused and
    // the new one accepted.
    EXPECT_NE(back["seat"], blue);

    service->close(3);
    greet(4, "bleu");
    EXPECT_EQ(rejoin(4, blue)["op"], "rejoinFailed");
    EXPECT_EQ(rejoin(4, back["seat"].get<std::string>())["op"], "roomJoined");
}

// The rematch room waits for its two players for its time, then takes nobody more; left empty, it goes.
TEST_F(Seats, ARematchRoomWaitsItsTimeThenTakesNobody) {
    // Every hole placed: red's are views 1 to 16 (its manager 2 was made before), blue's follow.
    std::map<std::pair<int, int>, int> views; // (side, scan index) -> view id
    views[{0, 0}] = 1;
    // Starts at 1 because SetUp already made red's first hole. Views 1 and 2 are taken, so s = 1
    // gets view 3, and blue's first hole gets 2 + kHoles.
    for (int s = 1; s < board::kHoles; ++s) {
        ok(1, {{"op", "instantiate"}, {"prefab", "Trou"}});
        views[{0, s}] = 2 + s;
    }
    for (int s = 0; s < board::kHoles; ++s) {
        ok(2, {{"op", "instantiate"}, {"prefab", "Trou"}});
        views[{1, s}] = 2 + board::kHoles + s;
    }
    for (int side = 0; side < 2; ++side)
        for (int s = side == 0 ? 1 : 0; s < board::kHoles; ++s) {
            const board::HoleCoord h = board::holeAtScan(s);
            const board::Side who = side == 0 ? board::Side::Humain : board::Side::Bot;
            // Side 0 is session 1 and side 1 is session 2, so each player places the holes it
            // created.
            ok(side + 1, {{"op", "rpc"},
                          {"viewId", views[{side, s}]},
                          {"method", "MajPositionTrou"},
                          {"args", {side == 0 ? "TrouH" : "TrouIa", board::holeName(who, h), h.row, h.column}}});
        }
    start();
    std::vector<std::pair<board::Side, board::HoleCoord>> line;
    // Fills line with the moves that bring a match to its end, red playing first. They are then
    // replayed through the service one by one.
    ASSERT_TRUE(match::testing::shortestEnd(*board::planLayout(board::Plan::Base, board::Side::Humain),
                                            *board::planLayout(board::Plan::Base, board::Side::Bot),
                                            board::Side::Humain, board::Mode::Avion, 3, line));
    for (const auto& [side, h] : line) {
        const int i = side == board::Side::Humain ? 0 : 1;
        ok(i + 1, {{"op", "rpc"}, {"viewId", views[{i, board::scanIndex(h)}]}, {"method", "majNomTrouTouche"}, {"args", json::array()}});
        // A refused move is told by message and not by handle's result, so it has to be looked for
        // after each call.
        ASSERT_TRUE(lastOf(i + 1, "callRefused").is_null()) << lastOf(i + 1, "callRefused");
    }
    // Once both have asked for a replay, the room's properties carry the name of the rematch room.
    for (SessionId id : {1, 2}) ok(id, {{"op", "setPlayerProperties"}, {"properties", {{"wantReplay", "True"}}}});
    const json told = lastOf(2, "roomProperties");
    ASSERT_FALSE(told.is_null());
    const std::string rematch = told["properties"]["rematch"].get<std::string>();
    // Taken while both players are still in the match room, to compare with the count once they
    // have left everything.
    const std::size_t rooms = service->roomCount();
    for (SessionId id : {1, 2}) ok(id, {{"op", "leaveRoom"}});

    ok(1, {{"op", "joinRoom"}, {"name", rematch}});
    EXPECT_EQ(lastOf(1, "roomJoined")["room"]["name"], rematch);
    // Red is already waiting inside, but that does not keep the room open past its time.
    now += 31s;
    service->expireAwaySeats();
    ok(2, {{"op", "joinRoom"}, {"name", rematch}});
    EXPECT_EQ(outbox.sent[2].back()["op"], "joinFailed");
    EXPECT_EQ(outbox.sent[2].back()["reason"], "the room is closed");
    // Left empty, the room is gone.
    ok(1, {{"op", "leaveRoom"}});
    EXPECT_LT(service->roomCount(), rooms);
}

// Blue goes before the draw in one case and by its own request in the other. Neither keeps a seat,
// and closing the session after leaving by hand must not produce a second playerLeft.
TEST_F(Seats, OutsideARunningMatchADropIsALeave) {
    struct Case {
        const char* what;
        bool started;
        bool leftByHand;
    };
    for (const Case& c : {Case{"before the draw", false, false}, Case{"leaving by hand", true, true}}) {
        SCOPED_TRACE(c.what);
        // SetUp replaces the service but not the outbox, so earlier messages must be cleared or
        // they would be counted in this case.
        outbox.sent.clear();
        SetUp();
        if (c.started) start();
        if (c.leftByHand) ok(2, {{"op", "leaveRoom"}});
        service->close(2);
        EXPECT_EQ(countOf(1, "playerAway"), 0);
        EXPECT_EQ(countOf(1, "playerLeft"), 1);
    }
}

} // namespace
} // namespace semailles::rooms
