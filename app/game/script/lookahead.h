#pragma once

#include "board/half_board.h"
#include "board/mode.h"
#include "board/simulate.h"
#include "match/kinds/boss.h"

namespace semailles::app {

// The board swap a boss may still make: at the end of the player's turn, while the player has never held
// humanAtMost seeds or fewer, the boss holding botAtMost or fewer swaps the two sides' counts, once.
struct BoardSwap {
    bool armed = false;
    int botAtMost = match::kEchangeTotalBoss;
    int humanAtMost = match::kEchangeTotalHumain;
};

// What the player plays for when a challenge's own rule decides the match rather than the loser tests:
// only even or only odd holes (a half-board left all odd or all even ends it too), being the first unable
// to move against the give-away computer, a capture score above the threshold, or a computer left with
// no seed at all.
enum class Goal { LastToMove, EvenHolesOnly, OddHolesOnly, FirstStuck, Score, EmptyTheComputer };
struct ChallengeRule {
    Goal goal = Goal::LastToMove;
    int score = 0; // the capture score so far, and captures made, for Goal::Score
    int combo = 0;
};

// A stronger player for scripted play than the hint: the hint's search expects the other side to answer
// with its last playable hole, this one expects its best answer (minimax with alpha-beta over the difference
// in seeds, or over what the challenge's rule counts), so it sees the traps the bosses set. The General's
// model also ends the game on his stores, and a swap still armed is played where it would happen. mine is
// the player's side, to move. Returns a hole of mine the rule lets it play, else a playable one, or (0, 0)
// when none is.
board::HoleCoord lookaheadMove(const board::HalfBoard& mine, const board::HalfBoard& theirs, board::Mode mode,
                               board::Model model, BoardSwap swap, int depth, ChallengeRule rule = {});

} // namespace semailles::app
