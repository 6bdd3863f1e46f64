// The game's client of the room service as a watcher, in process: what it keeps of the watched match.
#include "board/hole_names.h"
#include "board/layouts.h"
#include "board/room_protocol.h"
#include "board/rules.h"
#include "platform/headless/rooms/in_process_rooms.h"
#include "tests/server/rooms/room_client_fixture.h"

#include <gtest/gtest.h>

namespace semailles::rooms_test {
namespace {

namespace protocol = board::room;

// The first playable hole of a side on the base layout, by scan.
board::HoleCoord firstPlayable(board::Side side) {
    const board::HalfBoard half = *board::planLayout(board::Plan::Base, side);
    // The scan has no upper limit and stops at the first playable hole, so the side's base layout
    // must hold at least one.
    for (int s = 0;; ++s)
        if (board::isPlayable(half, board::holeAtScan(s))) return board::holeAtScan(s);
}

TEST(WatchClient, TheWatchedMatchGrowsWithItsMovesAndGoesWithTheRoom) {
    InProcessRoomService service;
    auto connect = [&](const std::string& user) {
        Player p(service.client());
        p->connect("0.1", user, user);
        p->joinLobby();
        return p;
    };
    Player red = connect("Rouge"), blue = connect("Bleu"), watcher = connect("Regard");
    const std::vector<Player*> all{&red, &blue, &watcher};
    // Red enters first and so becomes actor 1, the number the watcher hears in "playerLeft 1" at
    // the end. Blue joins by name, which needs the room to exist, hence the wait in between.
    red->joinOrCreateRoom(namedRoom("Bleu12", 1, 0));
    ASSERT_TRUE(pumpUntil(all, [&] { return red->room() != nullptr; }));
    blue->joinRoom("Bleu12");
    ASSERT_TRUE(pumpUntil(all, [&] { return blue->room() != nullptr; }));
    // One hole a side, then the draw: red starts.
    red->instantiate(protocol::kHole, {});
    blue->instantiate(protocol::kHole, {});
    blue->instantiate(protocol::kGameManager, {});
    // Blue's probe lists its own objects as well as red's, in order of creation: red's hole,
    // blue's hole, the manager. The three indexes below rest on that order, so the instantiate
    // calls above must keep theirs.
    ASSERT_TRUE(pumpUntil(all, [&] { return blue.probe->objects.size() == 3; }));
    const int redHole = blue.probe->objects[0].viewId, blueHole = blue.probe->objects[1].viewId,
              manager = blue.probe->objects[2].viewId;
    for (auto [player, side, view] : {std::tuple{&red, board::Side::Humain, redHole},
                                      std::tuple{&blue, board::Side::Bot, blueHole}}) {
        const board::HoleCoord h = firstPlayable(side);
        (*player)->callOthers(view, protocol::kPlaceHole,
                              {side == board::Side::Humain ? protocol::kRedParent : protocol::kBlueParent,
                               board::holeName(side, h), std::int64_t{h.row}, std::int64_t{h.column}},
                              true);
    }
    blue->callOthers(manager, protocol::kWhoStarts, {std::int64_t{0}}, true);
    red->callOthers(redHole, protocol::kTouchHole, {}, false);
    // Once blue hears the touch, the service has taken the move, so the watch below starts with
    // exactly one move in its history.
    ASSERT_TRUE(pumpUntil(all, [&] { return blue.probe->saw("rpc " + std::string(protocol::kTouchHole)); }));

    watcher->watchRoom("Bleu12");
    ASSERT_TRUE(pumpUntil(all, [&] { return watcher->watched() != nullptr; }));
    // This reference is read only before the next pump; later checks ask watched() afresh, as it
    // turns null when the watch ends.
    const WatchedMatch& match = *watcher->watched();
    EXPECT_EQ(match.room, "Bleu12");
    EXPECT_EQ(match.variant, "Avion");
    EXPECT_EQ(match.red, "Rouge");
    EXPECT_EQ(match.blue, "Bleu");
    EXPECT_EQ(match.toMove, "bot");
    EXPECT_EQ(match.startHumain.size(), static_cast<std::size_t>(board::kHoles));
    ASSERT_EQ(match.moves.size(), 1u);
    EXPECT_EQ(match.moves[0].side, "humain");
    // Watching takes no seat: the client has a watched match but no room, and the players see it
    // only in their watchers count.
    EXPECT_EQ(watcher->room(), nullptr);
    ASSERT_TRUE(pumpUntil(all, [&] { return red->room()->watchers == 1 && blue->room()->watchers == 1; }));

    blue->callOthers(blueHole, protocol::kTouchHole, {}, false);
    ASSERT_TRUE(pumpUntil(all, [&] { return watcher->watched()->moves.size() == 2; }));
    EXPECT_EQ(watcher->watched()->moves[1].side, "bot");
    // The touch carries no arguments, so the row reported here has to come from the hole blue
    // placed under that view.
    EXPECT_EQ(watcher->watched()->moves[1].row, firstPlayable(board::Side::Bot).row);

    // Back: the watch stops at once, and the players are told.
    watcher->leaveRoom();
    // Nothing is pumped between leaveRoom and this check, so the client must drop the match by
    // itself; the players' count needs the service and is waited for.
    EXPECT_EQ(watcher->watched(), nullptr);
    ASSERT_TRUE(pumpUntil(all, [&] { return red->room()->watchers == 0; }));

    // Watching again, then the players leave: the watch ends with the room.
    watcher->watchRoom("Bleu12");
    ASSERT_TRUE(pumpUntil(all, [&] { return watcher->watched() != nullptr; }));
    // The second watch starts from nothing, so both moves must come from the history the room
    // kept.
    EXPECT_EQ(watcher->watched()->moves.size(), 2u);
    red->leaveRoom();
    ASSERT_TRUE(pumpUntil(all, [&] { return watcher.probe->saw("playerLeft 1"); }));
    blue->leaveRoom();
    ASSERT_TRUE(pumpUntil(all, [&] { return watcher.probe->saw("watchEnded the players have left"); }));
    EXPECT_EQ(watcher->watched(), nullptr);
}

} // namespace
} // namespace semailles::rooms_test
