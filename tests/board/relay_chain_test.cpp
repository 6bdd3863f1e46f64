#include "board/rules.h"
#include "board/simulate.h"

#include "board/play_both.h"

#include <gtest/gtest.h>

#include <array>

namespace semailles::board {
namespace {

using Scan = std::array<HalfBoard::Count, kHoles>;

struct Chain {
    const char* what;
    Mode mode;
    HoleCoord hole;
    Scan mover, opponent;
    Scan moverAfter, opponentAfter;
    int relays;
    bool endless;
};

class RelayChain : public ::testing::TestWithParam<Chain> {};

// Past the relay bound a chain goes on to its real end unless it comes back to a grid and hole it had. The
// live move, the whole move and the General's simulated move all end it in the same place.
TEST_P(RelayChain, EndsWhereItReallyEnds) {
    const Chain& c = GetParam();
    HalfBoard mover = HalfBoard::fromScan(c.mover), opponent = HalfBoard::fromScan(c.opponent);
    HalfBoard generalMover = mover, generalOpponent = opponent;
    const MoveResult r = testing::playBoth(mover, opponent, c.hole, c.mode);
    EXPECT_EQ(r.relays, c.relays) << c.what;
    EXPECT_EQ(r.endless, c.endless) << c.what;
    EXPECT_EQ(mover.toScan(), c.moverAfter) << c.what;
    EXPECT_EQ(opponent.toScan(), c.opponentAfter) << c.what;
    IAduGeneral::simulate(generalMover, generalOpponent, c.hole, c.mode);
    EXPECT_EQ(generalMover, mover) << c.what;
    EXPECT_EQ(generalOpponent, opponent) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    PastTheBound, RelayChain,
    ::testing::Values(
        Chain{"2845 relays without a capture, then the last seed settles",
              Mode::Avion,
              {0, 0},
              {6, 1, 2, 0, 4, 7, 1, 4, 0, 1, 0, 1, 2, 3, 0, 2},
              {0, 0, 3, 0, 4, 2, 0, 0, 16, 0, 0, 4, 0, 0, 0, 1},
              {0, 1, 6, 1, 2, 1, 0, 1, 5, 0, 6, 4, 0, 2, 1, 4},
              {0, 0, 3, 0, 4, 2, 0, 0, 16, 0, 0, 4, 0, 0, 0, 1},
              2845,
              false},
        // After its captures the chain comes back to a grid and hole it had: it goes round for ever, and the
        // move stops at the bound with the last seed where it fell.
        Chain{"a chain that comes back to itself",
              Mode::NdiriNaMo,
              {1, 4},
              {7, 6, 3, 1, 3, 2, 8, 3, 4, 3, 2, 1, 2, 0, 7, 2},
              {0, 0, 1, 2, 1, 0, 0, 1, 2, 1, 0, 1, 0, 0, 0, 1},
              {6, 1, 5, 0, 3, 2, 9, 8, 2, 1, 3, 1, 0, 1, 6, 11},
              {0, 0, 1, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0},
              1008,
              true}),
    [](const ::testing::TestParamInfo<Chain>& info) { return info.param.endless ? "Endless" : "Finite"; });

} // namespace
} // namespace semailles::board
