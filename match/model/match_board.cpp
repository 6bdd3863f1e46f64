/*
 * Keeps the counts and the seed objects of a match in step as moves are played. Counts are written
 * through `set`, which tells the view, while seed objects travel between the hole queues and the
 * hand on their own. `apply` joins the two: it first copies the counts the rules have reached,
 * then moves the objects to match.
 */
#include "match/model/match_board.h"

namespace semailles::match {

using board::Side;
using board::StepKind;

void MatchBoard::set(Side side, board::HoleCoord hole, int count) {
    halves_[index(side)][hole] = count;
    if (view_) view_->showCount(side, hole, count);
}

void MatchBoard::setToMove(Side side) {
    toMove_ = side;
    if (view_) view_->showToMove(side);
}

// Goes through `set` for the holes that differ, so the view hears of real changes only.
void MatchBoard::follow(Side side, const board::HalfBoard& half) {
    board::HalfBoard& mine = halves_[index(side)];
    if (mine == half) return;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kColumns; ++c)
            if (mine.at(r, c) != half.at(r, c)) set(side, {r, c}, half.at(r, c));
}

MatchBoard::Seeds MatchBoard::takeAllSeeds() {
    Seeds all;
    // "bot" holes first, then "humain", then the hand: the order the pool gets them back in.
    for (Side side : {Side::Bot, Side::Humain})
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) {
                Seeds& hole = seeds(side, {r, c});
                all.insert(all.end(), hole.begin(), hole.end());
                hole.clear();
                set(side, {r, c}, 0);
            }
    all.insert(all.end(), hand_.begin(), hand_.end());
    hand_.clear();
    return all;
}

// Seeds leave from the front and join at the back: a hand of a, b, c sows a first. An empty source
// gives nullptr, which happens when fewer objects than counts were laid out.
platform::GameObject* MatchBoard::moveFirst(Seeds& from, Seeds& to) {
    if (from.empty()) return nullptr;
    platform::GameObject* seed = from.front();
    from.pop_front();
    to.push_back(seed);
    return seed;
}

platform::GameObject* MatchBoard::apply(Side mover, const board::LiveMove& move, const board::Step& step) {
    follow(mover, move.mover());
    follow(board::other(mover), move.opponent());
    switch (step.kind) {
    case StepKind::Pick:
    case StepKind::Relay: {
        Seeds& origin = seeds(mover, step.from);
        hand_.insert(hand_.end(), origin.begin(), origin.end());
        origin.clear();
        return nullptr;
    }
    case StepKind::Sow:
        return moveFirst(hand_, seeds(mover, step.to));
    case StepKind::Take:
        // `step.from` is a hole of the opponent's half here, `step.to` one of the mover's.
        return moveFirst(seeds(board::other(mover), step.from), seeds(mover, step.to));
    case StepKind::Capture:
    case StepKind::End:
        return nullptr;
    }
    return nullptr;
}

} // namespace semailles::match
