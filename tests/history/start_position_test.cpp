#include "history/start_position.h"

#include "board/layouts.h"
#include "board/rules.h"
#include "sample_matches.h"

#include <gtest/gtest.h>

namespace semailles::history {
namespace {

using board::NamedHole;
using board::Side;

Position endOf(const Position& start, const std::vector<NamedHole>& moves, board::Mode variant) {
    return replayMoves(start, moves, variant).positions.back();
}

// The first playable hole of the side in scan order, skipping `skip` of them.
NamedHole playable(const Position& position, Side side, int skip = 0) {
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(position[sideIndex(side)], board::holeAtScan(s)) && skip-- == 0)
            return {side, board::holeAtScan(s)};
    ADD_FAILURE() << "no playable hole";
    return {side, {}};
}

TEST(FindStart, FindsTheLayoutEachSideWasLaidFrom) {
    MatchRecord record = testing::sampleMatch();
    // A map match draws each side's layout on its own.
    record.start = {board::randomLayout(4), board::randomLayout(2)};
    std::vector<NamedHole> moves;
    Position position = record.start;
    for (int i = 0; i < 6; ++i) {
        moves.push_back(playable(position, i % 2 == 0 ? Side::Humain : Side::Bot));
        position = endOf(record.start, moves, record.variant);
    }
    const FoundStart found = findStart(board::Plan::Base, record.variant, moves, position);
    EXPECT_TRUE(found.reachesEnd);
    EXPECT_EQ(found.start, record.start);
    EXPECT_EQ(found.moves, moves);
}

// The list holds every move played: after an undo, the human's move and the reply taken back stay in it.
TEST(FindStart, LeavesOutTheMovesAnUndoTookBack) {
    const Position start{board::fixedLayout(board::Layout::Base, Side::Humain),
                         board::fixedLayout(board::Layout::Base, Side::Bot)};
    const auto variant = board::Mode::NdiriNaMo;
    std::vector<NamedHole> played, standing;
    auto play = [&](NamedHole move, bool stands) {
        played.push_back(move);
        if (stands) standing.push_back(move);
    };
    play(playable(start, Side::Humain), true);
    play(playable(endOf(start, standing, variant), Side::Bot), true);
    const Position beforeUndone = endOf(start, standing, variant);
    std::vector<NamedHole> undone = standing;
    play(playable(beforeUndone, Side::Humain), false);
    undone.push_back(played.back());
    play(playable(endOf(start, undone, variant), Side::Bot), false);
    // Taken back; another move instead, and the game goes on.
    play(playable(beforeUndone, Side::Humain, 1), true);
    play(playable(endOf(start, standing, variant), Side::Bot), true);
    play(playable(endOf(start, standing, variant), Side::Humain), true);
    const FoundStart found = findStart(board::Plan::Base, variant, played, endOf(start, standing, variant));
    EXPECT_TRUE(found.reachesEnd);
    EXPECT_EQ(found.start, start);
    EXPECT_EQ(found.moves, standing);
}

// The griot swaps the half-boards once, between two moves: the record says after how many.
TEST(FindStart, FindsWhereABossSwappedTheBoards) {
    const Position start{board::fixedLayout(board::Layout::Griot, Side::Humain),
                         board::fixedLayout(board::Layout::Griot, Side::Bot)};
    const auto variant = board::Mode::NdiriNaMo;
    std::vector<NamedHole> moves;
    Position position = start;
    for (int i = 0; i < 7; ++i) {
        if (i == 3) position = swapped(position);
        const NamedHole move = playable(position, i % 2 == 0 ? Side::Humain : Side::Bot);
        moves.push_back(move);
        const int mover = sideIndex(move.side);
        ASSERT_TRUE(board::playMove(position[mover], position[1 - mover], move.hole, variant).played);
    }
    const FoundStart found = findStart(board::Plan::Griot, variant, moves, position);
    EXPECT_TRUE(found.reachesEnd);
    EXPECT_EQ(found.start, start);
    EXPECT_EQ(found.moves, moves);
    ASSERT_TRUE(found.swappedAfter);
    EXPECT_EQ(replayMoves(start, moves, variant, found.swappedAfter).positions.back(), position);
    // Only the bosses who swap are looked for a swap.
    EXPECT_FALSE(findStart(board::Plan::General, variant, moves, position).swappedAfter);
}

TEST(FindStart, KeepsWhatTheRulesCanPlayWhenNothingLeadsToTheLastBoard) {
    const MatchRecord record = testing::sampleMatch();
    Position changed = endOf(record.start, record.moves, record.variant);
    changed[0][{1, 7}] += 5; // a board changed outside the rules
    const FoundStart found = findStart(board::Plan::Base, record.variant, record.moves, changed);
    EXPECT_FALSE(found.reachesEnd);
    EXPECT_EQ(found.start, record.start);
    EXPECT_EQ(found.moves, record.moves);
}

} // namespace
} // namespace semailles::history
