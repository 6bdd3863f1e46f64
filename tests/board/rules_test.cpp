/*
 * Plays single moves on small hand-built boards and checks the resulting half boards and the
 * move's relay and gain counts. A sowing runs down the front row to column 0, up the back row from
 * column 0 to 7, then back into the front row at (0, 7). The last seed decides what follows: over
 * an empty hole it skips to the next one and the move ends, while on an occupied hole it captures
 * or relays. A capture needs a front-row landing with both facing holes full; column c faces
 * column 7 - c.
 */
#include "board/rules.h"

#include "board/grids.h"
#include "board/play_both.h"

#include <gtest/gtest.h>

namespace semailles::board {
namespace {

using testing::grid;
using testing::playBoth;

// The third seed skips the empty (1, 0) into (1, 1). That hole is occupied, yet a skip ends the
// move, so no relay follows.
TEST(Rules, PlainSowingSkipsTheEmptyHole) {
    HalfBoard me = grid({{{0, 2}, 3}, {{1, 1}, 2}});
    HalfBoard them;
    const MoveResult r = playBoth(me, them, {0, 2}, Mode::NdiriNaMo);
    EXPECT_EQ(me, grid({{{0, 1}, 1}, {{0, 0}, 1}, {{1, 1}, 3}}));
    EXPECT_EQ(r.relays, 0);
}

TEST(Rules, BackRowLandingRelays) {
    HalfBoard me = grid({{{1, 5}, 2}, {{1, 7}, 3}});
    HalfBoard them = grid({{{0, 0}, 5}, {{1, 0}, 5}}); // would face (0, 7), but a back-row landing never captures
    const MoveResult r = playBoth(me, them, {1, 5}, Mode::Avion);
    // Four seeds leave (1, 7); the last one skips the empty (0, 4) into (0, 3).
    EXPECT_EQ(me, grid({{{1, 6}, 1}, {{0, 7}, 1}, {{0, 6}, 1}, {{0, 5}, 1}, {{0, 3}, 1}}));
    EXPECT_EQ(r.relays, 1);
    EXPECT_EQ(r.gain, 0);
}

struct CaptureCase {
    Mode mode;
    int backRow2; // (1, 2) before the move
    HalfBoard expected;
};

// Both modes take 3 + 2 = 5 seeds from column 6. Avion sows them starting in the landing hole (0,
// 1) itself, NdiriNaMo in the origin (0, 3), so the starting hole gets a seed too.
TEST(Rules, CaptureSowsFromLandingInAvionAndFromOriginInNdiriNaMo) {
    const CaptureCase cases[] = {
        {Mode::Avion, 0, grid({{{0, 2}, 1}, {{0, 1}, 3}, {{0, 0}, 1}, {{1, 0}, 1}, {{1, 1}, 1}, {{1, 3}, 1}})},
        // (1, 2) occupied: the last captured seed lands there and, in the back row, relays: (1, 3), then (1, 5).
        {Mode::Avion, 1,
         grid({{{0, 2}, 1}, {{0, 1}, 3}, {{0, 0}, 1}, {{1, 0}, 1}, {{1, 1}, 1}, {{1, 3}, 1}, {{1, 5}, 1}})},
        {Mode::NdiriNaMo, 0, grid({{{0, 3}, 1}, {{0, 2}, 2}, {{0, 1}, 3}, {{0, 0}, 1}, {{1, 1}, 1}})},
    };
    for (const auto& c : cases) {
        HalfBoard me = grid({{{0, 3}, 2}, {{0, 1}, 1}, {{1, 2}, c.backRow2}});
        HalfBoard them = grid({{{0, 6}, 3}, {{1, 6}, 2}, {{0, 0}, 4}});
        const int before = me.total() + them.total();
        const MoveResult r = playBoth(me, them, {0, 3}, c.mode);
        EXPECT_EQ(me, c.expected) << static_cast<int>(c.mode) << " " << c.backRow2;
        EXPECT_EQ(them, grid({{{0, 0}, 4}}));
        EXPECT_EQ(r.gain, 5);
        EXPECT_EQ(me.total() + them.total(), before);
    }
}

TEST(Rules, TwoSeedsPlayOneDoesNot) {
    HalfBoard me = grid({{{0, 4}, 1}, {{1, 4}, 2}});
    HalfBoard them;
    const HalfBoard untouched = me;
    EXPECT_FALSE(playBoth(me, them, {0, 4}, Mode::Avion).played);
    EXPECT_EQ(me, untouched);
    EXPECT_TRUE(playBoth(me, them, {1, 4}, Mode::Avion).played);
}

TEST(Rules, SkippedHoleEndsTheMoveEvenBeforeACapture) {
    // The last seed skips the empty (0, 1) into (0, 0), which faces two full holes: nothing is taken.
    HalfBoard me = grid({{{0, 3}, 2}, {{0, 0}, 1}});
    HalfBoard them = grid({{{0, 7}, 2}, {{1, 7}, 2}});
    const MoveResult r = playBoth(me, them, {0, 3}, Mode::Avion);
    EXPECT_EQ(me, grid({{{0, 2}, 1}, {{0, 0}, 2}}));
    EXPECT_EQ(r.gain, 0);
}

TEST(Rules, OneEmptyFacingHoleMeansRelay) {
    HalfBoard me = grid({{{0, 3}, 2}, {{0, 1}, 1}});
    HalfBoard them = grid({{{0, 6}, 3}}); // (1, 6) empty
    const MoveResult r = playBoth(me, them, {0, 3}, Mode::NdiriNaMo);
    EXPECT_EQ(r.relays, 1);
    EXPECT_EQ(r.gain, 0);
    EXPECT_EQ(me, grid({{{0, 2}, 1}, {{0, 0}, 1}, {{1, 1}, 1}}));
}

TEST(Rules, SeventeenSeedsGoRoundThroughTheOrigin) {
    HalfBoard me = grid({{{0, 7}, 17}});
    HalfBoard them;
    LiveMove live(me, them, Mode::Avion);
    ASSERT_TRUE(live.start({0, 7}));
    EXPECT_EQ(live.next().kind, StepKind::Pick);
    Step step;
    // One step per seed follows the pick: 15 seeds fill the other holes, the 16th goes back into
    // the origin, and the 17th ends on (0, 6).
    for (int i = 0; i < 16; ++i) step = live.next();
    EXPECT_EQ(step.to, (HoleCoord{0, 7}));
    EXPECT_FALSE(step.last);
    step = live.next();
    EXPECT_TRUE(step.last);
    EXPECT_EQ(step.to, (HoleCoord{0, 6}));
    EXPECT_EQ(live.mover().at(0, 6), 2);
    playBoth(me, them, {0, 7}, Mode::Avion);
}

} // namespace
} // namespace semailles::board
