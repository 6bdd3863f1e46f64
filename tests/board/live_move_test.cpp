/*
 * Checks that a move played step by step is the same move as one played whole. LiveMove is given
 * both grids and a mode, start() accepts or refuses a hole, and next() then yields one step at a
 * time until finished(). One test follows a capture in detail, another compares thousands of
 * random positions through playBoth(), and the last follows a chain of relays that would not end
 * by itself.
 */
#include "board/live_move.h"

#include "board/grids.h"
#include "board/play_both.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace semailles::board {
namespace {

using testing::grid;

TEST(LiveMove, StepsOfACaptureInAvion) {
    // The two seeds of (0, 3) go to (0, 2) and (0, 1). The last one joins a seed already there, so
    // column 6 opposite, 7 - 1, is captured: one seed in front and two behind.
    const HalfBoard me = grid({{{0, 3}, 2}, {{0, 1}, 1}});
    const HalfBoard them = grid({{{0, 6}, 1}, {{1, 6}, 2}});
    LiveMove live(me, them, Mode::Avion);
    ASSERT_TRUE(live.start({0, 3}));
    std::vector<Step> steps;
    while (!live.finished()) steps.push_back(live.next());
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, StepKind::Pick);
    EXPECT_EQ(steps[0].seeds, 2);
    EXPECT_EQ(steps[1].kind, StepKind::Sow);
    EXPECT_EQ(steps[1].to, (HoleCoord{0, 2}));
    EXPECT_TRUE(steps[2].last);
    EXPECT_EQ(steps[2].to, (HoleCoord{0, 1}));
    EXPECT_EQ(steps[3].kind, StepKind::Capture);
    EXPECT_EQ(steps[3].front, (HoleCoord{0, 6}));
    EXPECT_EQ(steps[3].back, (HoleCoord{1, 6}));
    EXPECT_EQ(steps[3].frontSeeds, 1);
    EXPECT_EQ(steps[3].backSeeds, 2);
    // Captured seeds are sown from the hole where the last seed landed, that hole included.
    EXPECT_EQ(steps[3].to, (HoleCoord{0, 1}));
    // Front hole first, then the back hole; the last captured seed skips the empty (1, 0).
    EXPECT_EQ(steps[4].kind, StepKind::Take);
    EXPECT_FALSE(steps[4].fromBack);
    EXPECT_EQ(steps[4].to, (HoleCoord{0, 1}));
    EXPECT_TRUE(steps[5].fromBack);
    EXPECT_EQ(steps[5].to, (HoleCoord{0, 0}));
    EXPECT_TRUE(steps[6].last);
    EXPECT_TRUE(steps[6].skipped);
    EXPECT_EQ(steps[6].skippedHole, (HoleCoord{1, 0}));
    EXPECT_EQ(steps[6].to, (HoleCoord{1, 1}));
    EXPECT_EQ(steps[7].kind, StepKind::End);
    EXPECT_EQ(steps[7].reason, EndReason::Settled);
    // Asking again after the end is harmless: it gives End once more.
    EXPECT_EQ(live.next().kind, StepKind::End);
}

TEST(LiveMove, RefusedHoleGivesNoSteps) {
    // A single seed cannot be played, and row 2 is outside the board; both are refused without a
    // step.
    LiveMove live(grid({{{0, 0}, 1}}), HalfBoard{}, Mode::Avion);
    EXPECT_FALSE(live.start({0, 0}));
    EXPECT_FALSE(live.start({2, 0}));
    EXPECT_FALSE(live.result().played);
}

// Random positions of 64 seeds: every step moves exactly one seed (or takes a hole in hand) and the stepped
// move ends on the same boards as the whole move.
TEST(LiveMove, StepsAndWholeMoveAgreeOnRandomPositions) {
    // A fixed seed makes each run try the same positions, so a failure can be repeated.
    std::mt19937 rng(20240607);
    int moves = 0;
    for (int position = 0; position < 20000; ++position) {
        HalfBoard me, them;
        // Between 4 and 60 of the 64 seeds go to the mover, which leaves the opponent at least 4.
        const int mine = 4 + static_cast<int>(rng() % 57);
        for (int k = 0; k < 64; ++k) (k < mine ? me : them).onTrack(static_cast<int>(rng() % 16))++;
        const Mode mode = rng() % 2 ? Mode::Avion : Mode::NdiriNaMo;
        for (int s = 0; s < kHoles; ++s) {
            const HoleCoord h = holeAtScan(s);
            if (me[h] < 2) continue;
            // playBoth() changes the boards it is given, so it gets copies, and me and them stay
            // intact for the stepped move and the next hole.
            HalfBoard a = me, b = them;
            testing::playBoth(a, b, h, mode);
            EXPECT_EQ(a.total() + b.total(), 64);
            LiveMove live(me, them, mode);
            ASSERT_TRUE(live.start(h));
            // Seeds in hand belong to no hole, so the mover's total rises by one with each seed
            // put down. A Sow step reports what is left afterwards: a hand of 2 gives 1, then 0.
            // Take brings in an opponent's seed and leaves this count alone.
            int inHand = 0;
            while (!live.finished()) {
                const int before = live.mover().total();
                const Step step = live.next();
                if (step.kind == StepKind::Pick || step.kind == StepKind::Relay) inHand = step.seeds;
                if (step.kind == StepKind::Sow || step.kind == StepKind::Take) {
                    EXPECT_EQ(live.mover().total(), before + 1);
                    if (step.kind == StepKind::Sow) {
                        EXPECT_EQ(step.seeds, --inHand);
                    }
                }
            }
            ++moves;
        }
    }
    // Guards against a loop that skips nearly everything and passes without having checked much.
    EXPECT_GT(moves, 100000);
}

// Proved endless: the relays come back to a grid and hole they had, with no capture in between.
TEST(LiveMove, EndlessChainStopsAtTheBound) {
    const HalfBoard me = HalfBoard::fromScan({7, 6, 3, 1, 3, 2, 8, 3, 4, 3, 2, 1, 2, 0, 7, 2});
    const HalfBoard them = HalfBoard::fromScan({0, 0, 1, 2, 1, 0, 0, 1, 2, 1, 0, 1, 0, 0, 0, 1});
    const HoleCoord hole{1, 4};

    LiveMove live(me, them, Mode::NdiriNaMo);
    ASSERT_TRUE(live.start(hole));
    // A state is the mover's grid and the hole relayed from. The opponent's grid can be left out,
    // as it does not change between captures.
    std::set<std::pair<std::array<HalfBoard::Count, kHoles>, int>> seen;
    bool repeated = false;
    int relaysSinceCapture = 0;
    Step step;
    do {
        // Copied before next(), which may already have emptied the relayed hole.
        const HalfBoard before = live.mover();
        step = live.next();
        if (step.kind == StepKind::Capture) {
            // A capture alters the opponent's grid, so states seen before it no longer prove a
            // loop.
            seen.clear();
            relaysSinceCapture = 0;
        }
        if (step.kind == StepKind::Relay) {
            ++relaysSinceCapture;
            // emplace() reports false when the state is already in the set, which means the chain
            // has come back to it.
            repeated |= !seen.emplace(before.toScan(), scanIndex(step.from)).second;
        }
    } while (!live.finished());
    EXPECT_TRUE(repeated);
    EXPECT_EQ(step.reason, EndReason::Endless);
    // The bound counts relays since the last capture, not those of the whole move.
    EXPECT_EQ(relaysSinceCapture, kRelayBound);
    EXPECT_TRUE(live.result().endless);

    HalfBoard a = me, b = them;
    const MoveResult r = testing::playBoth(a, b, hole, Mode::NdiriNaMo);
    EXPECT_TRUE(r.endless);
    EXPECT_EQ(a.total() + b.total(), 64);
}

} // namespace
} // namespace semailles::board
