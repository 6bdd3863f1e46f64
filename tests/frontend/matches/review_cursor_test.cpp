/*
 * Walks a ReviewCursor through the sample match, first move by move, then by jumps, and compares
 * its position with the replay held in its own review. Position 0 is the start of the match and
 * position i the one reached after i moves, so move i is record.moves[i - 1].
 */
#include "frontend/matches/review_cursor.h"
#include "history/sample_matches.h"

#include <gtest/gtest.h>

namespace semailles::frontend {
namespace {

TEST(ReviewCursor, StepsSeedBySeedToEachPositionOfTheMatchAndBack) {
    const history::MatchRecord record = history::testing::sampleMatch();
    ReviewCursor cursor(record);
    ASSERT_EQ(cursor.moves(), record.moves.size());
    EXPECT_EQ(cursor.lastMove(), nullptr);
    for (std::size_t i = 1; i <= cursor.moves(); ++i) {
        const history::Position before = cursor.position();
        const auto steps = cursor.forward();
        ASSERT_GE(steps.size(), 2u) << i; // the seeds picked up, then at least one sown
        EXPECT_NE(steps.front(), before) << i;
        EXPECT_EQ(steps.back(), cursor.position()) << i;
        EXPECT_EQ(steps.back(), cursor.review().replay.positions[i]) << i;
        EXPECT_EQ(cursor.at(), i);
        EXPECT_EQ(cursor.lastMove()->played, record.moves[i - 1]);
    }
    // At the end there is nothing to sow: the list is empty and the cursor stays where it is.
    EXPECT_TRUE(cursor.forward().empty());
    EXPECT_EQ(cursor.at(), cursor.moves());
    cursor.back();
    EXPECT_EQ(cursor.at(), cursor.moves() - 1);
    cursor.first();
    // Going back from the start also leaves the cursor at 0.
    cursor.back();
    EXPECT_EQ(cursor.at(), 0u);
    EXPECT_EQ(cursor.position(), record.start);
    cursor.last();
    EXPECT_EQ(cursor.position(), cursor.review().replay.positions.back());
    cursor.jumpTo(2);
    EXPECT_EQ(cursor.position(), cursor.review().replay.positions[2]);
    // A jump past the end stops at the last position.
    cursor.jumpTo(cursor.moves() + 5);
    EXPECT_EQ(cursor.at(), cursor.moves());
}

} // namespace
} // namespace semailles::frontend
