#pragma once

#include "board/live_move.h"
#include "board/rules.h"

#include <gtest/gtest.h>

namespace semailles::board::testing {

// Plays the move by playMove() and step by step, checks both give the same boards and result, and applies it.
inline MoveResult playBoth(HalfBoard& mover, HalfBoard& opponent, HoleCoord hole, Mode mode) {
    LiveMove live(mover, opponent, mode);
    const bool started = live.start(hole);
    const MoveResult whole = playMove(mover, opponent, hole, mode);
    EXPECT_EQ(started, whole.played);
    if (!started) return whole;
    const MoveResult& stepped = live.finish();
    EXPECT_EQ(stepped, whole);
    EXPECT_EQ(live.mover(), mover);
    EXPECT_EQ(live.opponent(), opponent);
    return whole;
}

} // namespace semailles::board::testing
