#pragma once

#include "board/hole_names.h"
#include "board/mode.h"
#include "board/plan.h"
#include "history/match_record.h"
#include "history/replay.h"

#include <array>
#include <optional>
#include <vector>

namespace semailles::history {

// The computer's strongest search depth, the one the review looks with.
inline constexpr int kReviewDepth = 6;

// One move set beside the engine's choice. Values are the computer's search values for the mover (seeds
// gained minus seeds given up along the line, +-1000 for a won or lost game).
struct MoveReview {
    board::NamedHole played;
    board::HoleCoord preferred; // the mover's hole the engine prefers
    int playedValue = 0;
    int bestValue = 0;
    // What the played move gave up against the engine's: bestValue - playedValue, never below 0.
    int loss() const { return bestValue - playedValue; }
    // Within one seed of the engine's move.
    bool accurate() const { return loss() <= 1; }
    // What the loss means: seeds, or a line the search sees won or lost (a value past +-kDecided).
    enum class Verdict { Seeds, MissesWin, Loses };
    Verdict verdict() const;
};

// Search values this far from 0 are lines that end the game (the search's +-1000 plus a few seeds).
inline constexpr int kDecided = 500;

struct SideAccuracy {
    int moves = 0;
    int accurate = 0;
    // The share of accurate moves in percent, rounded down; none without moves.
    std::optional<int> percent() const {
        if (moves == 0) return std::nullopt;
        return accurate * 100 / moves;
    }
};

struct MatchReview {
    Replay replay;
    std::vector<MoveReview> moves;          // one per replayed move
    std::array<SideAccuracy, 2> accuracy{}; // by side
};

// The engine's look at one move: every playable hole of the mover valued as the computer's search values
// its own candidates (the move, then the search depth - 1 deep), the preferred one the best, ties going to
// the hole last in scan order as the computer's do. The search is moromax, or defenseDeFer in the
// General's duel over the stores.
MoveReview reviewMove(const Position& before, board::NamedHole played, board::Mode variant,
                      int depth = kReviewDepth, board::Plan plan = board::Plan::Base);

MatchReview reviewMatch(const MatchRecord& record, int depth = kReviewDepth);

} // namespace semailles::history
