/*
 * Walks a reviewed match through one index, at_, which position() and lastMove() read; stepping
 * forward also replays the move to collect the boards on the way.
 */
#include "frontend/matches/review_cursor.h"

#include "board/live_move.h"

namespace semailles::frontend {

// The review reads record_, not the moved-from parameter; this relies on record_ being declared
// before review_.
ReviewCursor::ReviewCursor(history::MatchRecord record)
    : record_(std::move(record)), review_(history::reviewMatch(record_)) {}

ReviewCursor::ReviewCursor(history::MatchRecord record, history::MatchReview review)
    : record_(std::move(record)), review_(std::move(review)) {}

std::vector<history::Position> ReviewCursor::forward() {
    if (at_ >= moves()) return {};
    const history::Position& before = position();
    const board::NamedHole move = record_.moves[at_];
    const int mover = history::sideIndex(move.side);
    board::LiveMove live(before[mover], before[1 - mover], record_.variant);
    std::vector<history::Position> steps;
    // A move that start() refuses adds no boards, so the result holds just the closing position.
    if (live.start(move.hole)) {
        while (live.next().kind != board::StepKind::End) {
            history::Position step;
            step[mover] = live.mover();
            step[1 - mover] = live.opponent();
            steps.push_back(step);
        }
    }
    // Moves on only now: `before` and the move played were read at the old index.
    ++at_;
    // The replay's own position closes the list, so the board ends where the rules put it.
    steps.push_back(position());
    return steps;
}

} // namespace semailles::frontend
