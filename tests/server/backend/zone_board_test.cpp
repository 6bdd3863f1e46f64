#include "server/backend/zone_board.h"
#include "test_store.h"

#include <gtest/gtest.h>

namespace semailles::backend {
namespace {

ZoneSnapshot snapshotWithScore(const ZoneMap& map, std::uint64_t version, std::int64_t scorerouge) {
    ZoneSnapshot snapshot{version, initialStates(map)};
    snapshot.states[0].scorerouge = scorerouge;
    return snapshot;
}

// Writes hand their snapshots in from several threads, not always in the order they were applied.
TEST(ZoneBoard, KeepsTheLatestWriteWhateverOrderTheSnapshotsComeIn) {
    std::string error;
    auto map = loadZoneMap(testing::sourceZonesPath(), error);
    ASSERT_TRUE(map) << error;
    ZoneBoard board(*map);
    EXPECT_FALSE(board.answer());

    board.install(snapshotWithScore(*map, 2, 20));
    board.install(snapshotWithScore(*map, 1, 10)); // applied earlier, handed in late
    board.install(snapshotWithScore(*map, 0, 0));  // a plain read that started before both
    EXPECT_EQ(board.answer(), zoneListJson(*map, snapshotWithScore(*map, 2, 20).states));

    board.install(snapshotWithScore(*map, 3, 30));
    EXPECT_EQ(board.answer(), zoneListJson(*map, snapshotWithScore(*map, 3, 30).states));
}

// A node that shares its store holds the board for a lease: past it the store is read again, and
// a read that carries another node's later write replaces what this node wrote.
TEST(ZoneBoard, OnALeaseAsksAgainOnceItRunsOutAndTakesOtherNodesWrites) {
    std::string error;
    auto map = loadZoneMap(testing::sourceZonesPath(), error);
    ASSERT_TRUE(map) << error;
    ZoneBoard::Clock::time_point now{};
    ZoneBoard board(*map, std::chrono::seconds(1), [&] { return now; });
    board.install(snapshotWithScore(*map, 4, 40));
    now += std::chrono::milliseconds(999);
    EXPECT_TRUE(board.answersNow());
    now += std::chrono::milliseconds(1);
    EXPECT_FALSE(board.answersNow());
    EXPECT_FALSE(board.answer());

    board.install(snapshotWithScore(*map, 4, 40)); // read again, nothing new: renewed
    EXPECT_EQ(board.answer(), zoneListJson(*map, snapshotWithScore(*map, 4, 40).states));
    board.install(snapshotWithScore(*map, 7, 70)); // a read that carries another node's writes
    EXPECT_EQ(board.answer(), zoneListJson(*map, snapshotWithScore(*map, 7, 70).states));
    now += std::chrono::seconds(5);
    board.install(snapshotWithScore(*map, 6, 60)); // a read older than what it holds renews nothing
    EXPECT_FALSE(board.answer());
}

} // namespace
} // namespace semailles::backend
