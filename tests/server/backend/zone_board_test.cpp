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

} // namespace
} // namespace semailles::backend
