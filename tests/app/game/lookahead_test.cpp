/*
 * Checks the lookahead's choice of move against values the test works out for itself. Random
 * boards are given to lookaheadMove, and the hole it names must be worth as much as the best one
 * found by an exhaustive search, or by a one-move scan where the boards are swapped. Values, not
 * holes, are compared on random boards, since several moves can tie. Two fixed boards then pin an
 * exact hole: one where the alternative loses at once, one with no move at all.
 */
#include "app/game/script/lookahead.h"

#include "board/end_of_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace semailles::app {
namespace {

using board::HalfBoard;
using board::HoleCoord;
using board::Mode;
using board::Model;

constexpr int kWin = 10000;

// Declared ahead because it and minimax call each other, each pair of calls going one ply deeper.
int valueOf(const HalfBoard& mover, const HalfBoard& opponent, HoleCoord h, Mode mode, int depth);

// Plain minimax without pruning, on the same rules: what the lookahead's choice must be worth.
int minimax(const HalfBoard& mover, const HalfBoard& opponent, Mode mode, int depth) {
    // Both end tests come before the depth test, so a game decided on the last ply scores 10000
    // either way, not a seed difference.
    if (board::aijePerdu(mover)) return -kWin;
    if (board::aijePerdu(opponent)) return kWin;
    if (depth == 0) return mover.total() - opponent.total();
    // One below the worst score, so a move that loses by force (-10000) still replaces it.
    int best = -kWin - 1;
    for (int s = 0; s < board::kHoles; ++s) {
        const HoleCoord h = board::holeAtScan(s);
        if (!board::isPlayable(mover, h)) continue;
        best = std::max(best, valueOf(mover, opponent, h, mode, depth));
    }
    return best;
}

// Plays on copies, so sibling moves start from the same board. The sides then change places and
// the sign flips: with 14 seeds against 10 at depth 1, minimax sees 10 - 14 = -4 and the move is
// worth 4. Depth must be at least 1, or the recursion steps past 0.
int valueOf(const HalfBoard& mover, const HalfBoard& opponent, HoleCoord h, Mode mode, int depth) {
    HalfBoard moved = mover;
    HalfBoard other = opponent;
    int relays = 0;
    board::simulate(Model::IAnormale, moved, other, h, mode, relays);
    return -minimax(other, moved, mode, depth - 1);
}

HalfBoard randomSide(std::mt19937& draw) {
    std::uniform_int_distribution<int> seeds(0, 4);
    HalfBoard side;
    for (int s = 0; s < board::kHoles; ++s)
        side[board::holeAtScan(s)] = seeds(draw);
    side[{0, 0}] = 2; // always a move to play
    return side;
}

TEST(LookaheadTest, ChoosesAMoveWorthTheBestByFullMinimax) {
    std::mt19937 draw(11);
    for (Mode mode : {Mode::Avion, Mode::NdiriNaMo})
        for (int trial = 0; trial < 40; ++trial) {
            const HalfBoard mine = randomSide(draw);
            const HalfBoard theirs = randomSide(draw);
            // Depth cycles 1, 2, 3 over the trials.
            const int depth = 1 + trial % 3;
            const HoleCoord chosen = lookaheadMove(mine, theirs, mode, Model::IAnormale, {}, depth);
            ASSERT_TRUE(board::isPlayable(mine, chosen));
            const int best = minimax(mine, theirs, mode, depth);
            // A win sooner or a loss later may be preferred among equals; plain minimax has no such order.
            EXPECT_EQ(valueOf(mine, theirs, chosen, mode, depth), best) << "trial " << trial;
        }
}

TEST(LookaheadTest, PlaysForTheBoardItWillHoldAfterTheSwap) {
    // Every end of the player's turn swaps the counts: one ply ahead, the player is worth the boss's side.
    const BoardSwap always{true, 1000, -1};
    std::mt19937 draw(5);
    for (int trial = 0; trial < 40; ++trial) {
        const HalfBoard mine = randomSide(draw);
        const HalfBoard theirs = randomSide(draw);
        // Wins and losses are judged on the sides as played; only the seed difference is read
        // swapped. Ending with 20 seeds against 12 gives 12 - 20 = -8.
        auto afterSwap = [&](HoleCoord h) {
            HalfBoard moved = mine;
            HalfBoard other = theirs;
            int relays = 0;
            board::simulate(Model::IAnormale, moved, other, h, Mode::NdiriNaMo, relays);
            if (board::aijePerdu(other)) return kWin;
            if (board::aijePerdu(moved)) return -kWin;
            return other.total() - moved.total();
        };
        int best = -kWin - 1;
        for (int s = 0; s < board::kHoles; ++s)
            if (board::isPlayable(mine, board::holeAtScan(s)))
                best = std::max(best, afterSwap(board::holeAtScan(s)));
        const HoleCoord chosen = lookaheadMove(mine, theirs, Mode::NdiriNaMo, Model::IAnormale, always, 1);
        EXPECT_EQ(afterSwap(chosen), best) << "trial " << trial;
    }
}

TEST(LookaheadTest, KeepsTheGeneralsStoreWhenEmptyingItLosesAtOnce) {
    // Sowing the store leaves it at one seed while the General's holds sixteen: lost on the spot.
    const HalfBoard mine = HalfBoard::fromRows({16, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 2, 0, 0, 0, 0});
    const HalfBoard his = HalfBoard::fromRows({16, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 0, 0, 0});
    const HoleCoord chosen = lookaheadMove(mine, his, Mode::Avion, Model::IAduGeneral, {}, 4);
    EXPECT_EQ(chosen, (HoleCoord{1, 3}));
}

TEST(LookaheadTest, NamesTheFirstHoleWhenNoneIsPlayable) {
    // Holes with a single seed can't be played, so {0, 0} is a fallback here and not a legal move.
    const HalfBoard none = HalfBoard::fromRows({1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1});
    const HalfBoard theirs = HalfBoard::fromRows({2, 2, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(lookaheadMove(none, theirs, Mode::Avion, Model::IAnormale, {}, 3), (HoleCoord{0, 0}));
}

} // namespace
} // namespace semailles::app
