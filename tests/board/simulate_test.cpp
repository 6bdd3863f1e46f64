#include "board/simulate.h"

#include "board/grids.h"
#include "board/rules.h"

#include <gtest/gtest.h>

#include <random>

namespace semailles::board {
namespace {

using testing::grid;

// NdiriNaMo: (0, 3) lands on (0, 1) and takes column 6; those seeds land on (0, 2), which takes column 5;
// those land on (0, 0), which takes column 7.
struct ChainedCapture : ::testing::Test {
    HalfBoard me = grid({{{0, 3}, 2}, {{0, 1}, 1}, {{0, 0}, 1}});
    HalfBoard them = grid({{{0, 6}, 1}, {{1, 6}, 1}, {{0, 5}, 2}, {{1, 5}, 1}, {{0, 7}, 1}, {{1, 7}, 1}});
};

TEST_F(ChainedCapture, LiveRulesRestartEveryCaptureAtTheOrigin) {
    const MoveResult r = playMove(me, them, {0, 3}, Mode::NdiriNaMo);
    // The second capture's seeds go to (0, 3) and (0, 2), the last to (0, 1): column 6 is empty, so it relays.
    EXPECT_EQ(r.captures, 2);
    EXPECT_EQ(me, grid({{{0, 0}, 2}, {{0, 2}, 3}, {{0, 3}, 2}, {{1, 0}, 1}, {{1, 2}, 1}}));
    EXPECT_EQ(them, grid({{{0, 7}, 1}, {{1, 7}, 1}}));
}

TEST_F(ChainedCapture, SimulatedChainStartsAtTheLandingHoleThenOneBefore) {
    for (Model model : {Model::IAnormale, Model::IAduGeneral}) {
        HalfBoard a = me, b = them;
        int counter = 0;
        // Second capture from (0, 2) itself, landing on (0, 0); the third from (0, 3), the hole before (0, 2),
        // landing on (0, 2), which relays (not counted): (0, 1), (0, 0), (1, 0), then (1, 2).
        EXPECT_EQ(simulate(model, a, b, {0, 3}, Mode::NdiriNaMo, counter), 7);
        EXPECT_EQ(a, grid({{{0, 0}, 3}, {{0, 1}, 4}, {{0, 3}, 2}, {{1, 0}, 1}, {{1, 2}, 1}}));
        EXPECT_EQ(b, HalfBoard{});
        EXPECT_EQ(counter, 0);
    }
}

TEST_F(ChainedCapture, AvionChainsMatchTheLiveRules) {
    HalfBoard a = me, b = them;
    int counter = 0;
    IAnormale::simulate(a, b, {0, 3}, Mode::Avion, counter);
    playMove(me, them, {0, 3}, Mode::Avion);
    EXPECT_EQ(a, me);
    EXPECT_EQ(b, them);
}

// Away from chained captures in NdiriNaMo and from the relay counter, the simulated forms are the live rules.
TEST(Simulate, MatchesLiveRulesOnRandomPositions) {
    std::mt19937 rng(77);
    for (int position = 0; position < 20000; ++position) {
        HalfBoard me, them;
        const int mine = 4 + static_cast<int>(rng() % 57);
        for (int k = 0; k < 64; ++k) (k < mine ? me : them).onTrack(static_cast<int>(rng() % 16))++;
        const HoleCoord h = holeAtScan(static_cast<int>(rng() % 16));
        if (me[h] < 2) continue;
        HalfBoard liveMe = me, liveThem = them;
        const MoveResult live = playMove(liveMe, liveThem, h, Mode::Avion);
        HalfBoard generalMe = me, generalThem = them;
        EXPECT_EQ(IAduGeneral::simulate(generalMe, generalThem, h, Mode::Avion), live.gain);
        EXPECT_EQ(generalMe, liveMe);
        EXPECT_EQ(generalThem, liveThem);
        if (live.relays <= 50) {
            HalfBoard normalMe = me, normalThem = them;
            int counter = 0;
            EXPECT_EQ(IAnormale::simulate(normalMe, normalThem, h, Mode::Avion, counter), live.gain);
            EXPECT_EQ(normalMe, liveMe);
            EXPECT_LE(counter, live.relays);
        }
    }
}

TEST(Simulate, RelayCounterRefusesTheRelayPastFifty) {
    // (1, 5) lands on (1, 7), which relays once; that relay ends after skipping (0, 4).
    const HalfBoard me = grid({{{1, 5}, 2}, {{1, 7}, 3}});
    struct Case {
        int counterBefore, counterAfter;
        HalfBoard expected;
    };
    const Case cases[] = {
        {0, 1, grid({{{1, 6}, 1}, {{0, 7}, 1}, {{0, 6}, 1}, {{0, 5}, 1}, {{0, 3}, 1}})},
        {49, 50, grid({{{1, 6}, 1}, {{0, 7}, 1}, {{0, 6}, 1}, {{0, 5}, 1}, {{0, 3}, 1}})},
        {50, 51, grid({{{1, 6}, 1}, {{1, 7}, 4}})}, // refused: the last seed stays in (1, 7)
        {70, 71, grid({{{1, 6}, 1}, {{1, 7}, 4}})},
    };
    for (const auto& c : cases) {
        HalfBoard a = me, b;
        int counter = c.counterBefore;
        IAnormale::simulate(a, b, {1, 5}, Mode::NdiriNaMo, counter);
        EXPECT_EQ(counter, c.counterAfter);
        EXPECT_EQ(a, c.expected) << c.counterBefore;
        HalfBoard g = me, h;
        IAduGeneral::simulate(g, h, {1, 5}, Mode::NdiriNaMo);
        EXPECT_EQ(g, cases[0].expected);
    }
}

TEST(Simulate, RelayAfterACaptureIsNotCounted) {
    // The capture's last seed lands on the occupied back-row (1, 2) and relays.
    HalfBoard a = grid({{{0, 3}, 2}, {{0, 1}, 1}, {{1, 2}, 1}});
    HalfBoard b = grid({{{0, 6}, 3}, {{1, 6}, 2}});
    HalfBoard liveA = a, liveB = b;
    playMove(liveA, liveB, {0, 3}, Mode::Avion);
    int counter = 60;
    IAnormale::simulate(a, b, {0, 3}, Mode::Avion, counter);
    EXPECT_EQ(counter, 60);
    EXPECT_EQ(a, liveA);
}

TEST(Simulate, SmallSowings) {
    // The computer's copy empties a one-seed hole and does nothing more: that seed is gone.
    HalfBoard a = grid({{{0, 0}, 1}, {{1, 0}, 1}});
    HalfBoard b;
    int counter = 0;
    EXPECT_EQ(IAnormale::simulate(a, b, {0, 0}, Mode::Avion, counter), -1);
    EXPECT_EQ(a, grid({{{1, 0}, 1}}));
    // The General's copy sows it: onto the occupied (1, 0), which relays its two seeds.
    HalfBoard g = grid({{{0, 0}, 1}, {{1, 0}, 1}});
    EXPECT_EQ(IAduGeneral::simulate(g, b, {0, 0}, Mode::Avion), 0);
    EXPECT_EQ(g, grid({{{1, 1}, 1}, {{1, 3}, 1}}));
    // An empty hole sows nothing.
    HalfBoard empty = grid({{{1, 0}, 1}});
    EXPECT_EQ(IAduGeneral::simulate(empty, b, {0, 0}, Mode::Avion), 0);
    EXPECT_EQ(empty, grid({{{1, 0}, 1}}));
}

TEST(Simulate, GeneralCopyStopsTheEndlessChain) {
    HalfBoard me = HalfBoard::fromScan({7, 6, 3, 1, 3, 2, 8, 3, 4, 3, 2, 1, 2, 0, 7, 2});
    HalfBoard them = HalfBoard::fromScan({0, 0, 1, 2, 1, 0, 0, 1, 2, 1, 0, 1, 0, 0, 0, 1});
    HalfBoard liveMe = me, liveThem = them;
    const MoveResult live = playMove(liveMe, liveThem, {1, 4}, Mode::NdiriNaMo);
    IAduGeneral::simulate(me, them, {1, 4}, Mode::NdiriNaMo);
    EXPECT_TRUE(live.endless);
    EXPECT_EQ(me.total() + them.total(), 64);
}

} // namespace
} // namespace semailles::board
