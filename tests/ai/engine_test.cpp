/*
 * Checks the engine's analysis against a minimax written out here in its plainest form.
 * expectPlainValues() runs the engine on a position, then recomputes each hole it reports through
 * rootValue() and minimax(), and checks that the best value and the first move of the line agree.
 * Two tests feed it random positions and the General's layout; the other two look at how a duel
 * ends and at how the budget limits the depth.
 */
#include "ai/engine.h"

#include "board/layouts.h"
#include "board/rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace semailles::ai {
namespace {

using board::HalfBoard;
using board::HoleCoord;
using board::Mode;
using board::Side;

// The plain definition: every playable hole of whichever side is to move, to the full depth, no pruning and
// no table.
int minimax(const Boards& boards, Side mover, int depth, Mode mode, EndRule rule) {
    // Tested before the depth runs out, so a game ended by the last move still counts as decided.
    // The remaining depth is added to make quicker ends weigh more: a win with 3 plies left scores
    // kEngineWin + 3, with 1 left kEngineWin + 1.
    if (const auto lost = Engine::loser(boards, rule)) return *lost == mover ? -(kEngineWin + depth) : kEngineWin + depth;
    if (depth == 0) return 0;
    const int me = static_cast<int>(mover);
    std::optional<int> best;
    for (int s = 0; s < board::kHoles; ++s) {
        const HoleCoord hole = board::holeAtScan(s);
        if (!board::isPlayable(boards[me], hole)) continue;
        Boards after = boards;
        const int gain = board::playMove(after[me], after[1 - me], hole, mode).gain;
        // Values are seen from the side to move, so the reply's value is subtracted: a gain of 5
        // answered by a position worth 3 to the other side is worth 2.
        const int value = gain - minimax(after, board::other(mover), depth - 1, mode, rule);
        best = std::max(best.value_or(value), value);
    }
    return best.value_or(-(kEngineWin + depth)); // a side that cannot move has lost
}

// The hole must be playable and depth at least 1: minimax() stops at exactly 0, so a depth of 0
// here would start it at -1 and miss that stop.
int rootValue(const Boards& boards, Side mover, HoleCoord hole, int depth, Mode mode, EndRule rule) {
    const int me = static_cast<int>(mover);
    Boards after = boards;
    const int gain = board::playMove(after[me], after[1 - me], hole, mode).gain;
    return gain - minimax(after, board::other(mover), depth - 1, mode, rule);
}

void expectPlainValues(const Boards& boards, Side mover, int depth, Mode mode, EndRule rule) {
    Engine engine(mode, rule);
    const EngineAnalysis analysis = engine.analyse(boards, mover, {depth, 0, {}});
    // An ASSERT leaves only this helper; the calling test goes on with its next position.
    ASSERT_EQ(analysis.depth, depth);
    int best = -kEngineWin * 2;
    for (const HoleValue& hv : analysis.holes) {
        EXPECT_EQ(hv.value, rootValue(boards, mover, hv.hole, depth, mode, rule))
            << "hole " << hv.hole.row << hv.hole.column << " depth " << depth;
        best = std::max(best, hv.value);
    }
    EXPECT_EQ(analysis.value, best);
    ASSERT_FALSE(analysis.line.empty());
    EXPECT_EQ(analysis.line.front().hole, analysis.best);
}

// Random positions of 64 seeds, both variants, both sides to move: every hole's value is the plain one.
TEST(Engine, ValuesEveryHoleAsThePlainMinimaxDoes) {
    // The fixed seed gives the same positions on every run.
    std::mt19937 rng(31);
    for (int position = 0; position < 60; ++position) {
        Boards boards;
        // Gives 8 to 56 of the 64 seeds to one side and the rest to the other, so each side has at
        // least 8.
        const int mine = 8 + static_cast<int>(rng() % 49);
        for (int k = 0; k < 64; ++k) boards[k < mine ? 0 : 1].onTrack(static_cast<int>(rng() % 16))++;
        if (Engine::loser(boards, EndRule::Classic)) continue;
        // The remainders by 2, 3 and 5 mix independently, so every variant meets both sides at
        // each depth from 1 to 5. Position 7, for example, is Avion, Humain to move, depth 3.
        const Mode mode = position % 2 ? Mode::Avion : Mode::NdiriNaMo;
        const Side mover = position % 3 ? Side::Humain : Side::Bot;
        expectPlainValues(boards, mover, 1 + position % 5, mode, EndRule::Classic);
    }
}

TEST(Engine, ValuesTheGeneralsDuelByItsOwnEnd) {
    const Boards start{board::fixedLayout(board::Layout::General, Side::Humain),
                       board::fixedLayout(board::Layout::General, Side::Bot)};
    for (Mode mode : {Mode::Avion, Mode::NdiriNaMo})
        for (int depth = 1; depth <= 4; ++depth) expectPlainValues(start, Side::Bot, depth, mode, EndRule::GeneralDuel);
}

// Emptying the 16-seed store loses the duel at once; in a classic match it is a quiet move.
TEST(Engine, TheStoreEmptiedLosesTheDuelOnly) {
    const Boards start{board::fixedLayout(board::Layout::General, Side::Humain),
                       board::fixedLayout(board::Layout::General, Side::Bot)};
    for (EndRule rule : {EndRule::GeneralDuel, EndRule::Classic}) {
        Engine engine(Mode::Avion, rule);
        const EngineAnalysis analysis = engine.analyse(start, Side::Bot, {4, 0, {}});
        const auto store = std::find_if(analysis.holes.begin(), analysis.holes.end(),
                                        [](const HoleValue& hv) { return hv.hole == HoleCoord{0, 0}; });
        // Stops the test before a missing hole would be read through the end iterator.
        ASSERT_NE(store, analysis.holes.end());
        if (rule == EndRule::GeneralDuel)
            EXPECT_LE(store->value, -kEngineDecided);
        else
            EXPECT_GT(store->value, -kEngineDecided);
    }
}

TEST(Engine, AnEmptyBudgetStillFinishesTheFirstDepth) {
    const Boards base{board::fixedLayout(board::Layout::Base, Side::Humain),
                      board::fixedLayout(board::Layout::Base, Side::Bot)};
    Engine engine(Mode::Avion, EndRule::Classic);
    // A budget of 1 must still complete depth 1 of the 12 asked for. The 0 in the next analysis
    // sets no such limit: all 5 plies are reached, with one move in the line for each.
    const EngineAnalysis small = engine.analyse(base, Side::Humain, {12, 1, {}});
    EXPECT_EQ(small.depth, 1);
    const EngineAnalysis large = engine.analyse(base, Side::Humain, {5, 0, {}});
    EXPECT_EQ(large.depth, 5);
    EXPECT_EQ(large.line.size(), 5u);
}

} // namespace
} // namespace semailles::ai
