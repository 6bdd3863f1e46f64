/*
 * Plays moves with the game's own rules on two half boards, always in the Avion mode and from the
 * Base layout, to give a test the position to expect. A move can change both halves, so play()
 * hands the mover's half first and the other second.
 */
#pragma once

#include "board/layouts.h"
#include "board/rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace semailles::rooms_test {

// The boards both phones hold, played here by the same rules.
struct Boards {
    using HalfBoard = board::HalfBoard;
    using HoleCoord = board::HoleCoord;
    using Side = board::Side;
    HalfBoard humain = *board::planLayout(board::Plan::Base, Side::Humain);
    HalfBoard bot = *board::planLayout(board::Plan::Base, Side::Bot);
    board::MoveResult play(Side side, HoleCoord h) {
        return side == Side::Humain ? board::playMove(humain, bot, h, board::Mode::Avion)
                                    : board::playMove(bot, humain, h, board::Mode::Avion);
    }
    HalfBoard& of(Side side) { return side == Side::Humain ? humain : bot; }
    std::vector<int> counts(Side side) {
        std::vector<int> all;
        for (int s = 0; s < board::kHoles; ++s)
            all.push_back(of(side)[board::holeAtScan(s)]);
        return all;
    }
    // The first hole of that side, in scan order, whose move the predicate likes.
    HoleCoord first(Side side, const std::function<bool(const board::MoveResult&)>& wanted) {
        for (int s = 0; s < board::kHoles; ++s) {
            const HoleCoord h = board::holeAtScan(s);
            // The move is tried on a copy, so searching leaves the real boards as they were.
            Boards trial = *this;
            if (board::isPlayable(trial.of(side), h) && wanted(trial.play(side, h))) return h;
        }
        // ADD_FAILURE marks the test failed without stopping it, so the caller still gets a
        // default hole back.
        ADD_FAILURE() << "no such move";
        return {};
    }
};

inline bool anyMove(const board::MoveResult&) {
    return true;
}

} // namespace semailles::rooms_test
