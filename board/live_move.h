#pragma once

#include "board/half_board.h"
#include "board/mode.h"
#include "board/rules.h"

#include <cstdint>

namespace semailles::board {

enum class StepKind : std::uint8_t {
    Pick,    // the chosen hole's seeds are taken in hand
    Sow,     // one seed from the hand (the origin's seeds) dropped into a hole of the mover
    Relay,   // the last seed fell in an occupied hole without a capture: its seeds are taken in hand
    Capture, // the two opponent holes facing the landing hole are captured
    Take,    // one captured seed moves from an opponent hole into a hole of the mover
    End,     // the move is over
};

enum class EndReason : std::uint8_t { None, Settled, Endless };

// One step of a live move. Holes are the mover's unless said otherwise.
struct Step {
    StepKind kind = StepKind::End;
    // Pick, Relay: the hole emptied (the new origin). Sow: the origin. Take: the opponent's hole a seed
    // leaves. Capture: the landing hole.
    HoleCoord from{};
    // Sow, Take: the hole that gets one more. Capture: the hole the first captured seed goes into.
    // Pick, Relay: the same as from.
    HoleCoord to{};
    // Pick, Relay: seeds taken in hand. Sow, Take: seeds still in hand after this one. Capture: seeds taken.
    int seeds = 0;
    bool last = false;        // Sow, Take: the last seed of its sowing
    bool skipped = false;     // Sow, Take (last): skippedHole was empty, so it went one hole further; the move ends
    HoleCoord skippedHole{};
    bool fromBack = false;    // Take: from the back facing hole (the front hole's seeds go first)
    HoleCoord front{};        // Capture: the opponent's front and back holes facing the landing hole
    HoleCoord back{};
    int frontSeeds = 0;
    int backSeeds = 0;
    EndReason reason = EndReason::None; // End
};

// The live rules one seed at a time, for the animated turn engine; playMove() gives the same boards at once.
class LiveMove {
public:
    LiveMove(const HalfBoard& mover, const HalfBoard& opponent, Mode mode)
        : mover_(mover), opponent_(opponent), mode_(mode) {}

    // Starts the move from hole; false (and no steps) when it holds fewer than two seeds.
    bool start(HoleCoord hole);
    // The next step, already applied to the boards; End again once the move is over.
    Step next();
    bool finished() const { return phase_ == Phase::Done; }
    // Runs the remaining steps.
    const MoveResult& finish();

    const HalfBoard& mover() const { return mover_; }
    const HalfBoard& opponent() const { return opponent_; }
    const MoveResult& result() const { return result_; }

private:
    enum class Phase : std::uint8_t { Idle, Pick, Sowing, Examine, Taking, Ending, Done };

    Step pick();
    Step sow();
    Step examine();
    Step take();
    // The last seed in hand falls on `target`, or passes over it when it is empty and ends the move beyond.
    Step dropLast(Step step, int target);

    HalfBoard mover_;
    HalfBoard opponent_;
    Mode mode_;
    Phase phase_ = Phase::Idle;
    int origin_ = 0;
    int current_ = 0;
    int inHand_ = 0;
    int landing_ = 0;
    int point_ = 0;
    int facingFront_ = 0;
    int facingBack_ = 0;
    int frontLeft_ = 0;
    int backLeft_ = 0;
    EndReason reason_ = EndReason::None;
    int relaysWithoutCapture_ = 0;
    MoveResult result_;
};

} // namespace semailles::board
