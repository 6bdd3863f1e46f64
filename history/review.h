#pragma once

#include "ai/engine.h"
#include "board/hole_names.h"
#include "board/mode.h"
#include "board/plan.h"
#include "history/match_record.h"
#include "history/replay.h"

#include <array>
#include <optional>
#include <vector>

namespace semailles::history {

// What the review's engine may spend on each move: a full-width search this deep, cut short (to the
// deepest depth it finished) past this many positions.
inline constexpr ai::EngineBudget kReviewBudget{8, 200'000, {}};

// How a match of that plan is won: the General's story match by his duel over the stores, every other by
// the classic end.
constexpr ai::EndRule endRuleOf(board::Plan plan) {
    return plan == board::Plan::General ? ai::EndRule::GeneralDuel : ai::EndRule::Classic;
}

// One move set beside the engine's choice. Values are the engine's, for the mover: seeds gained minus seeds
// given up along the line, both sides playing their best, or a decided match (past +-ai::kEngineDecided).
struct MoveReview {
    board::NamedHole played;
    board::HoleCoord preferred; // the mover's hole the engine prefers
    int playedValue = 0;
    int bestValue = 0;
    int depth = 0;                      // how deep the engine looked at this move
    std::vector<board::NamedHole> line; // what the engine expects from the preferred move on

    enum class Verdict {
        Best,      // as good as the engine's move
        Seeds,     // gave up loss() seeds
        MissesWin, // the engine's move forces a win, this one does not
        Loses,     // this one lets the other side force a win, the engine's does not
    };
    Verdict verdict() const;
    // The seeds given up against the engine's move; 0 when both are decided the same way.
    int loss() const;
    // Within one seed of the engine's move, and not missing a win nor walking into a loss.
    bool accurate() const;
};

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
    ai::EngineBudget budget;                // what the engine could spend a move
};

// The engine's look at one move: every playable hole of the mover valued exactly to the depth reached, the
// preferred one the best (a tie to the earlier hole in scan order). The match is judged by its end rule.
MoveReview reviewMove(const Position& before, board::NamedHole played, board::Mode variant,
                      const ai::EngineBudget& budget = kReviewBudget, ai::EndRule rule = ai::EndRule::Classic);

MatchReview reviewMatch(const MatchRecord& record, const ai::EngineBudget& budget = kReviewBudget);

// The same review made one move at a time, so that a screen can spread it over its frames: the replay at
// once, then each step() the engine's look at the next move.
class MatchReviewer {
public:
    explicit MatchReviewer(MatchRecord record, const ai::EngineBudget& budget = kReviewBudget);

    // Reviews the next move; false (and nothing done) once every move is reviewed.
    bool step();
    bool done() const { return review_.moves.size() == total(); }
    std::size_t reviewed() const { return review_.moves.size(); }
    // The moves the rules can play, the whole match unless a move of the file is refused.
    std::size_t total() const { return review_.replay.positions.size() - 1; }
    const MatchRecord& record() const { return record_; }
    // What is reviewed so far; the whole review once done().
    const MatchReview& review() const { return review_; }
    MatchReview take() && { return std::move(review_); }

private:
    MatchRecord record_;
    MatchReview review_;
};

} // namespace semailles::history
