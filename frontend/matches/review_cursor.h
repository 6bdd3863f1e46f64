#pragma once

#include "history/match_record.h"
#include "history/review.h"

#include <algorithm>
#include <vector>

namespace semailles::frontend {

// Where the review stands in a match: 0 before the first move, n after the n-th.
class ReviewCursor {
  public:
    explicit ReviewCursor(history::MatchRecord record);
    // With the match's review already made (history::MatchReviewer).
    ReviewCursor(history::MatchRecord record, history::MatchReview review);

    const history::MatchRecord& record() const { return record_; }
    const history::MatchReview& review() const { return review_; }
    std::size_t at() const { return at_; }
    // The moves the rules can play, the whole match unless a move of the file is refused.
    std::size_t moves() const { return review_.moves.size(); }
    const history::Position& position() const { return review_.replay.positions[at_]; }
    // The move that led to this position; none at the start.
    const history::MoveReview* lastMove() const { return at_ == 0 ? nullptr : &review_.moves[at_ - 1]; }

    void first() { at_ = 0; }
    void last() { at_ = moves(); }
    void back() { at_ -= at_ > 0 ? 1 : 0; }
    // To the position after that many moves, the last when there are fewer.
    void jumpTo(std::size_t move) { at_ = std::min(move, moves()); }
    // Steps to the next move; the boards seed by seed on the way (the last one the position after the
    // move), empty at the end of the match.
    std::vector<history::Position> forward();

  private:
    history::MatchRecord record_;
    history::MatchReview review_;
    std::size_t at_ = 0;
};

} // namespace semailles::frontend
