/*
 * Plays one move a seed at a time on private copies of both grids, each call to next() changing
 * the boards and returning a Step that describes the change. The phase decides what the call does:
 * Pick leads to Sowing, whose last seed goes through dropLast() to either Examine or Ending.
 * Examine leads to Taking for a capture or back to Sowing for a relay, and Taking ends in
 * dropLast() too. start() must succeed first, since an idle move yields only End steps.
 */
#include "board/live_move.h"

#include "board/detail/endless.h"
#include "board/detail/sowing.h"

namespace semailles::board {

bool LiveMove::start(HoleCoord hole) {
    if (phase_ != Phase::Idle || !isValid(hole) || mover_[hole] < 2) return false;
    origin_ = trackIndex(hole);
    result_.played = true;
    phase_ = Phase::Pick;
    return true;
}

Step LiveMove::next() {
    switch (phase_) {
    case Phase::Pick:
        return pick();
    case Phase::Sowing:
        return sow();
    case Phase::Examine:
        return examine();
    case Phase::Taking:
        return take();
    case Phase::Ending:
        // Ending has its own call so that the final drop is returned as a Sow or Take step before
        // the End step.
        phase_ = Phase::Done;
        reason_ = EndReason::Settled;
        break;
    case Phase::Idle:
    case Phase::Done:
        break;
    }
    Step step;
    step.reason = reason_;
    return step;
}

// Idle stops the loop as well as Done, because next() never leaves Idle and the loop would not
// end.
const MoveResult& LiveMove::finish() {
    while (phase_ != Phase::Done && phase_ != Phase::Idle) next();
    return result_;
}

Step LiveMove::pick() {
    HalfBoard::Count* me = mover_.trackData();
    Step step;
    step.kind = StepKind::Pick;
    step.from = step.to = holeAtTrack(origin_);
    step.seeds = inHand_ = me[origin_];
    me[origin_] = 0;
    current_ = origin_;
    phase_ = Phase::Sowing;
    return step;
}

Step LiveMove::sow() {
    HalfBoard::Count* me = mover_.trackData();
    Step step;
    step.kind = StepKind::Sow;
    step.from = holeAtTrack(origin_);
    // With 2 seeds picked from track 3, the first call drops one on 4 and reports 1 left; the
    // second call sends the last seed towards 5.
    if (inHand_ > 1) {
        current_ = nextOnTrack(current_);
        ++me[current_];
        step.to = holeAtTrack(current_);
        step.seeds = --inHand_;
        return step;
    }
    inHand_ = 0;
    return dropLast(step, nextOnTrack(current_));
}

Step LiveMove::dropLast(Step step, int target) {
    HalfBoard::Count* me = mover_.trackData();
    step.last = true;
    // The origin was emptied by the pick, so a sowing of 16 seeds comes back to an empty hole and
    // its last seed lands one hole past the origin, whatever that hole holds.
    if (me[target] == 0) {
        const int beyond = nextOnTrack(target);
        ++me[beyond];
        step.to = holeAtTrack(beyond);
        step.skipped = true;
        step.skippedHole = holeAtTrack(target);
        phase_ = Phase::Ending;
        return step;
    }
    ++me[target];
    step.to = holeAtTrack(target);
    landing_ = target;
    phase_ = Phase::Examine;
    return step;
}

Step LiveMove::examine() {
    HalfBoard::Count* me = mover_.trackData();
    HalfBoard::Count* op = opponent_.trackData();
    const int t = landing_;
    Step step;
    if (detail::canCapture(op, t)) {
        facingFront_ = facingFrontOnTrack(t);
        facingBack_ = facingBackOnTrack(t);
        frontLeft_ = op[facingFront_];
        backLeft_ = op[facingBack_];
        // A capture leaves origin_ alone, so chained captures in NdiriNaMo all start again from
        // the hole of the latest pick or relay.
        point_ = mode_ == Mode::Avion ? t : origin_;
        relaysWithoutCapture_ = 0;
        ++result_.captures;
        result_.gain += frontLeft_ + backLeft_;
        step.kind = StepKind::Capture;
        step.from = holeAtTrack(t);
        step.to = holeAtTrack(point_);
        step.front = holeAtTrack(facingFront_);
        step.back = holeAtTrack(facingBack_);
        step.frontSeeds = frontLeft_;
        step.backSeeds = backLeft_;
        step.seeds = frontLeft_ + backLeft_;
        phase_ = Phase::Taking;
        return step;
    }
    // The equality makes the costly look-ahead run once per chain, when a 1001st relay in a row is
    // due. It comes before the hole is emptied, so an endless chain leaves the last seed where it
    // fell.
    if (++relaysWithoutCapture_ == kRelayBound + 1 && detail::relaysForever(me, op, t)) {
        result_.endless = true;
        reason_ = EndReason::Endless;
        phase_ = Phase::Done;
        step.reason = reason_;
        return step;
    }
    ++result_.relays;
    step.kind = StepKind::Relay;
    step.from = step.to = holeAtTrack(t);
    step.seeds = inHand_ = me[t];
    me[t] = 0;
    origin_ = current_ = t;
    phase_ = Phase::Sowing;
    return step;
}

Step LiveMove::take() {
    HalfBoard::Count* me = mover_.trackData();
    HalfBoard::Count* op = opponent_.trackData();
    Step step;
    step.kind = StepKind::Take;
    step.fromBack = frontLeft_ == 0;
    const int source = step.fromBack ? facingBack_ : facingFront_;
    --(step.fromBack ? backLeft_ : frontLeft_);
    --op[source];
    step.from = holeAtTrack(source);
    step.seeds = frontLeft_ + backLeft_;
    // The last captured seed leaves the opponent's hole here but lands through dropLast(), so it
    // can skip an empty hole or trigger another capture or relay.
    if (step.seeds > 0) {
        ++me[point_];
        step.to = holeAtTrack(point_);
        point_ = nextOnTrack(point_);
        return step;
    }
    return dropLast(step, point_);
}

} // namespace semailles::board
