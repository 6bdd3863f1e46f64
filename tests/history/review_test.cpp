#include "history/review.h"
#include "history/review_chart.h"

#include "board/layouts.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace semailles::history {
namespace {

using board::HalfBoard;
using board::HoleCoord;
using board::Side;

HalfBoard grid(std::initializer_list<std::pair<HoleCoord, int>> counts) {
    HalfBoard g;
    for (const auto& [hole, n] : counts)
        g[hole] = n;
    return g;
}

// Humain to move, in Avion. Worked by hand:
// - (0, 3), two seeds: one into (0, 2), the last into (0, 1), now 2, facing the opponent's (0, 6) and (1, 6),
//   both occupied: 5 seeds captured, sown into (0, 1), (0, 0), (1, 0), (1, 1); the last is due in (1, 2),
//   empty, so it goes into (1, 3) and the move ends. Gain 5. The opponent keeps only (1, 0), four seeds.
// - (1, 5), two seeds: one into (1, 6); (1, 7) is empty, so the last goes into (0, 7). Gain 0.
// Depth 1 values a move by its gain: 5 against 0.
// Depth 2 adds the reply, the opponent's only playable hole, (1, 0): after (0, 3) it sows (1, 1), (1, 2),
// (1, 3) and, past the empty (1, 4), (1, 5), and gains nothing; the opponent is then left without a playable
// hole: the line is won, 5 and the win. After (1, 5) the same reply leaves it (0, 6): 0.
const Position kCapture{grid({{{0, 3}, 2}, {{0, 1}, 1}, {{1, 5}, 2}}),
                        grid({{{0, 6}, 3}, {{1, 6}, 2}, {{1, 0}, 4}})};

struct HandWorked {
    const char* what;
    HoleCoord played;
    int depth;
    int playedValue;
    int bestValue;
    bool accurate;
    MoveReview::Verdict verdict;
};

class ReviewByHand : public ::testing::TestWithParam<HandWorked> {};

TEST_P(ReviewByHand, GivesTheFiguresWorkedOut) {
    const HandWorked& c = GetParam();
    const MoveReview review = reviewMove(kCapture, {Side::Humain, c.played}, board::Mode::Avion, {c.depth, 0, {}});
    EXPECT_EQ(review.preferred, (HoleCoord{0, 3})) << c.what;
    EXPECT_EQ(review.playedValue, c.playedValue) << c.what;
    EXPECT_EQ(review.bestValue, c.bestValue) << c.what;
    EXPECT_EQ(review.depth, c.depth) << c.what;
    EXPECT_EQ(review.accurate(), c.accurate) << c.what;
    EXPECT_EQ(review.verdict(), c.verdict) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Capture, ReviewByHand,
    ::testing::Values(
        HandWorked{"the capture, depth 1", {0, 3}, 1, 5, 5, true, MoveReview::Verdict::Best},
        HandWorked{"the quiet move, depth 1", {1, 5}, 1, 0, 5, false, MoveReview::Verdict::Seeds},
        HandWorked{"the capture, depth 2", {0, 3}, 2, 5 + ai::kEngineWin, 5 + ai::kEngineWin, true,
                   MoveReview::Verdict::Best},
        HandWorked{"the quiet move, depth 2", {1, 5}, 2, 0, 5 + ai::kEngineWin, false,
                   MoveReview::Verdict::MissesWin}),
    testing::caseName<HandWorked>);

// Two quiet moves, worked by hand: (0, 5) sows (0, 4) and, past the empty (0, 3), (0, 2); (1, 2) sows (1, 3)
// and, past the empty (1, 4), (1, 5). Both gain nothing at depth 1 and leave both sides a playable hole:
// the engine takes the earlier one in scan order, and the other costs nothing.
TEST(Review, ATieGoesToTheEarlierHoleAndCostsNothing) {
    const Position quiet{grid({{{0, 5}, 2}, {{1, 2}, 2}}), grid({{{1, 0}, 4}})};
    const MoveReview review = reviewMove(quiet, {Side::Humain, {1, 2}}, board::Mode::NdiriNaMo, {1, 0, {}});
    EXPECT_EQ(review.preferred, (HoleCoord{0, 5}));
    EXPECT_EQ(review.bestValue, 0);
    EXPECT_EQ(review.loss(), 0);
    EXPECT_EQ(review.verdict(), MoveReview::Verdict::Best);
    EXPECT_TRUE(review.accurate());
}

// The same position seen from the other side: the bot's three holes all gain nothing at depth 1, so every
// one of its moves is within a seed of the best.
TEST(Review, AccuracyIsTheShareOfMovesWithinOneSeedPerSide) {
    MatchRecord record;
    record.variant = board::Mode::Avion;
    record.start = kCapture;
    record.moves = {{Side::Humain, {1, 5}}, {Side::Bot, {0, 6}}, {Side::Humain, {0, 3}}};
    const MatchReview review = reviewMatch(record, {1, 0, {}});
    ASSERT_EQ(review.moves.size(), 3u);
    EXPECT_EQ(review.moves[0].loss(), 5);
    EXPECT_EQ(review.moves[1].loss(), 0);
    EXPECT_EQ(review.accuracy[0].moves, 2);
    EXPECT_EQ(review.accuracy[0].accurate, 1);
    EXPECT_EQ(review.accuracy[0].percent(), 50);
    EXPECT_EQ(review.accuracy[1].percent(), 100);
}

// The same match as a picture: humain starts 4 seeds behind (5 against 9) and could gain 5 at once; its quiet
// first move keeps it 4 behind and is the one turning point.
TEST(Review, TheChartFollowsTheEnginesValueAndMarksTheTurningPoints) {
    MatchRecord record;
    record.variant = board::Mode::Avion;
    record.start = kCapture;
    record.moves = {{Side::Humain, {1, 5}}, {Side::Bot, {0, 6}}, {Side::Humain, {0, 3}}};
    const MatchReview review = reviewMatch(record, {1, 0, {}});
    const std::vector<int> line = valueLine(review);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0], -4 + 5);
    EXPECT_EQ(line[1], -4);
    EXPECT_EQ(turningPoints(review), std::vector<std::size_t>{1});
    const std::string svg = reviewSvg(record, review);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("<title>move 1: humain TrouH15, the engine TrouH03</title>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("move 2:"), std::string::npos);
}

TEST(Review, StopsAtAMoveTheRulesRefuse) {
    MatchRecord record;
    record.start = kCapture;
    record.moves = {{Side::Humain, {0, 1}}};
    const MatchReview review = reviewMatch(record, {1, 0, {}});
    EXPECT_EQ(review.replay.refused, 0u);
    EXPECT_TRUE(review.moves.empty());
    EXPECT_FALSE(review.accuracy[0].percent());
}

// From every layout of the game the engine's own move is the best one and gives nothing up; the review
// looks as deep as its budget lets it.
TEST(Review, TheEnginesOwnMoveIsBestFromEveryLayout) {
    for (board::Layout layout : {board::Layout::Base, board::Layout::L118, board::Layout::L28,
                                 board::Layout::Marchand, board::Layout::Challenge4}) {
        const Position position{board::fixedLayout(layout, Side::Humain), board::fixedLayout(layout, Side::Bot)};
        for (board::Mode mode : {board::Mode::Avion, board::Mode::NdiriNaMo}) {
            const MoveReview first = reviewMove(position, {Side::Humain, {0, 0}}, mode);
            const MoveReview engine = reviewMove(position, {Side::Humain, first.preferred}, mode);
            EXPECT_EQ(engine.preferred, first.preferred);
            EXPECT_EQ(engine.verdict(), MoveReview::Verdict::Best);
            EXPECT_GE(engine.depth, 1);
            EXPECT_LE(engine.depth, kReviewBudget.depth);
            ASSERT_FALSE(engine.line.empty());
            EXPECT_EQ(engine.line.front(), (board::NamedHole{Side::Humain, first.preferred}));
        }
    }
}

// One move of the bot from the General's layout: emptying his 16-seed store. In the General's duel that
// loses at once (the player's store still holds 16); in any other match it is a quiet move like another.
struct StoreEmptied {
    const char* what;
    board::Plan plan;
    bool losesTheMatch;
};

class GeneralsStore : public ::testing::TestWithParam<StoreEmptied> {};

TEST_P(GeneralsStore, IsJudgedByTheMatchsOwnEnd) {
    const StoreEmptied& c = GetParam();
    MatchRecord record;
    record.plan = c.plan;
    record.variant = board::Mode::Avion;
    record.first = Side::Bot;
    record.start = {board::fixedLayout(board::Layout::General, Side::Humain),
                    board::fixedLayout(board::Layout::General, Side::Bot)};
    record.moves = {{Side::Bot, {0, 0}}};
    const MatchReview review = reviewMatch(record);
    ASSERT_EQ(review.moves.size(), 1u) << c.what;
    EXPECT_EQ(review.moves[0].verdict() == MoveReview::Verdict::Loses, c.losesTheMatch) << c.what;
    EXPECT_EQ(review.moves[0].playedValue <= -ai::kEngineDecided, c.losesTheMatch) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    OneMove, GeneralsStore,
    ::testing::Values(StoreEmptied{"the General's duel", board::Plan::General, true},
                      StoreEmptied{"a classic match", board::Plan::Base, false}),
    testing::caseName<StoreEmptied>);

} // namespace
} // namespace semailles::history
