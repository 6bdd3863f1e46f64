/*
 * Checks the moves lookaheadMove chooses against slow, exhaustive searches written here on the
 * same board rules. For random boards, the worth of the chosen hole is compared with the best
 * worth found, not the hole itself, since several moves can be equally good. The ordinary search
 * values a position for whoever is to move and changes sign at each ply, while the one for
 * challenges always counts for the player, taking the highest value on the player's turns and the
 * lowest on the computer's. The generators have fixed seeds, so a failing trial comes back on the
 * next run.
 */
#include "app/game/script/lookahead.h"

#include "board/end_of_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace semailles::app {
namespace {

using board::HalfBoard;
using board::HoleCoord;
using board::Mode;
using board::Model;

// Far above any difference in seeds the random boards can give, so a win or a loss is never
// confused with a count. -kWin - 1 is then below every real value and serves as "nothing tried
// yet".
constexpr int kWin = 10000;

// Declared first because minimax and valueOf call each other, one ply deeper each time.
int valueOf(const HalfBoard& mover, const HalfBoard& opponent, HoleCoord h, Mode mode, int depth);

// Plain minimax without pruning, on the same rules: what the lookahead's choice must be worth.
int minimax(const HalfBoard& mover, const HalfBoard& opponent, Mode mode, int depth) {
    // The end of the match is tested before the depth, so a win on the last ply counts as a win
    // and not as a difference in seeds. The mover is tested first: if both sides are stuck, the
    // mover has lost.
    if (board::aijePerdu(mover)) return -kWin;
    if (board::aijePerdu(opponent)) return kWin;
    if (depth == 0) return mover.total() - opponent.total();
    int best = -kWin - 1;
    for (int s = 0; s < board::kHoles; ++s) {
        const HoleCoord h = board::holeAtScan(s);
        if (!board::isPlayable(mover, h)) continue;
        best = std::max(best, valueOf(mover, opponent, h, mode, depth));
    }
    return best;
}

int valueOf(const HalfBoard& mover, const HalfBoard& opponent, HoleCoord h, Mode mode, int depth) {
    // simulate sows on the boards it is given, so it works on copies. The caller still needs the
    // originals for the next hole.
    HalfBoard moved = mover;
    HalfBoard other = opponent;
    int relays = 0;
    board::simulate(Model::IAnormale, moved, other, h, mode, relays);
    // The opponent is now the mover, so the value comes back from the other side: a position worth
    // 3 to the opponent is worth -3 here.
    return -minimax(other, moved, mode, depth - 1);
}

HalfBoard randomSide(std::mt19937& draw) {
    // Both ends are included, so holes may be empty, hold a single seed or be playable.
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
            // Goes round depths 1, 2 and 3: trial 0 looks one ply ahead, trial 4 two and trial 5
            // three.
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
        // The end of the match is judged on the boards as sown, before the swap; only the counts
        // change hands. If the player's side ends with 20 seeds and the other with 30, the move is
        // worth 30 - 20 = 10, as the player will hold the 30.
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
    // Each side has its store of 16 in the first hole and one other playable hole. For the player
    // that is the hole with two seeds at {1, 3}, the only alternative to sowing the store.
    const HalfBoard his = HalfBoard::fromRows({16, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 0, 0, 0});
    const HoleCoord chosen = lookaheadMove(mine, his, Mode::Avion, Model::IAduGeneral, {}, 4);
    EXPECT_EQ(chosen, (HoleCoord{1, 3}));
}

// --- The challenges' own rules, against a plain minimax that reads the challenge table as it stands.

// Who has won once the challenge is over, the player first: nullopt while it goes on.
std::optional<bool> playerWins(Goal goal, const HalfBoard& player, const HalfBoard& computer) {
    // True when every hole of two seeds or more has the given parity. Single seeds are passed over
    // as they cannot be played, so a side with no playable hole also gives true.
    auto allOf = [](const HalfBoard& side, int parity) {
        for (int s = 0; s < board::kHoles; ++s) {
            const int n = side[board::holeAtScan(s)];
            if (n >= 2 && n % 2 != parity) return false;
        }
        return true;
    };
    const bool stuck = board::aijePerdu(player), computerStuck = board::aijePerdu(computer);
    // The player may sow only even holes, so having nothing but odd ones to play is a loss, as
    // with 3, 5 and 1. A stuck player passes allOf as well and therefore loses even if the
    // computer is stuck too. The odd rule below mirrors this.
    if (goal == Goal::EvenHolesOnly && (stuck || computerStuck || allOf(player, 1)))
        return computerStuck && !allOf(player, 1);
    if (goal == Goal::OddHolesOnly && (stuck || computerStuck || allOf(player, 0)))
        return computerStuck && !allOf(player, 0);
    if (!stuck && !computerStuck) return std::nullopt;
    // The aim is reversed here: the player wins by being stuck, even when the computer is stuck as
    // well.
    if (goal == Goal::FirstStuck) return stuck;
    // A computer that is stuck but still holds single seeds is not empty, so the player loses.
    if (goal == Goal::EmptyTheComputer) return !stuck && computer.total() == 0;
    return !stuck;
}

// The parity rule binds the player only. The computer's holes are checked with isPlayable alone in
// ruled().
bool allowed(Goal goal, const HalfBoard& player, HoleCoord h) {
    if (!board::isPlayable(player, h)) return false;
    if (goal == Goal::EvenHolesOnly) return player[h] % 2 == 0;
    if (goal == Goal::OddHolesOnly) return player[h] % 2 == 1;
    return true;
}

// The value for the player of the position with `playerMoves` to say who is to move.
int ruled(Goal goal, const HalfBoard& player, const HalfBoard& computer, bool playerMoves, int depth) {
    if (const auto won = playerWins(goal, player, computer)) return *won ? kWin : -kWin;
    // With FirstStuck, holding fewer seeds is better: 10 for the player against 25 for the
    // computer gives 15, where the other goals give -15.
    if (depth == 0)
        return goal == Goal::FirstStuck ? computer.total() - player.total() : player.total() - computer.total();
    const HalfBoard& mover = playerMoves ? player : computer;
    // Each start lies just outside the range of real values, so the first move tried replaces it,
    // even a lost or a won one.
    int best = playerMoves ? -kWin - 1 : kWin + 1;
    for (int s = 0; s < board::kHoles; ++s) {
        const HoleCoord h = board::holeAtScan(s);
        if (playerMoves ? !allowed(goal, mover, h) : !board::isPlayable(mover, h)) continue;
        HalfBoard p = player, c = computer;
        int relays = 0;
        // simulate takes the side that sows first, so the two copies change places when the
        // computer moves. p and c themselves keep belonging to the player and the computer.
        board::simulate(Model::IAnormale, playerMoves ? p : c, playerMoves ? c : p, h, Mode::Avion, relays);
        const int v = ruled(goal, p, c, !playerMoves, depth - 1);
        best = playerMoves ? std::max(best, v) : std::min(best, v);
    }
    if (playerMoves && best == -kWin - 1) return -kWin; // only forbidden holes: lost
    return best;
}

TEST(LookaheadTest, PlaysEachChallengesRuleAsTheChallengeTableReadsIt) {
    std::mt19937 draw(23);
    for (Goal goal : {Goal::EvenHolesOnly, Goal::OddHolesOnly, Goal::FirstStuck, Goal::EmptyTheComputer})
        for (int trial = 0; trial < 30; ++trial) {
            const HalfBoard mine = randomSide(draw);
            const HalfBoard theirs = randomSide(draw);
            const int depth = 1 + trial % 3;
            // The goal is the last argument; the empty braces before the depth leave the board
            // swap at its defaults.
            const HoleCoord chosen = lookaheadMove(mine, theirs, Mode::Avion, Model::IAnormale, {}, depth, {goal});
            int best = -kWin - 1;
            bool any = false;
            for (int s = 0; s < board::kHoles; ++s) {
                const HoleCoord h = board::holeAtScan(s);
                if (!allowed(goal, mine, h)) continue;
                any = true;
                HalfBoard p = mine, c = theirs;
                int relays = 0;
                board::simulate(Model::IAnormale, p, c, h, Mode::Avion, relays);
                // The player has just moved, so the computer is next and one ply of the depth is
                // spent. The chosen hole is valued in the same way below, which makes the two
                // numbers comparable.
                best = std::max(best, ruled(goal, p, c, false, depth - 1));
            }
            if (!any) continue; // every choice loses: whichever it names
            // Fatal, because the value of a forbidden move would mean nothing in the comparison
            // below.
            ASSERT_TRUE(allowed(goal, mine, chosen)) << "trial " << trial;
            HalfBoard p = mine, c = theirs;
            int relays = 0;
            board::simulate(Model::IAnormale, p, c, chosen, Mode::Avion, relays);
            const int value = ruled(goal, p, c, false, depth - 1);
            // The search prefers a win sooner and a loss later among equals; plain minimax does not.
            if (best >= kWin / 2 || best <= -kWin / 2)
                EXPECT_EQ(value > 0, best > 0) << "trial " << trial;
            else
                EXPECT_EQ(value, best) << "trial " << trial;
        }
}

TEST(LookaheadTest, NamesTheFirstHoleWhenNoneIsPlayable) {
    // No hole holds more than one seed, so there is nothing to sow. The answer is then {0, 0},
    // which exists on the board but is not a playable hole.
    const HalfBoard none = HalfBoard::fromRows({1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1});
    const HalfBoard theirs = HalfBoard::fromRows({2, 2, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(lookaheadMove(none, theirs, Mode::Avion, Model::IAnormale, {}, 3), (HoleCoord{0, 0}));
}

} // namespace
} // namespace semailles::app
