/*
 * Chooses a move by searching the game tree to a given depth. Each level plays a playable hole on
 * copies of the two sides, applies the boss's swap if it falls due, and then values the result
 * from the other side's view with the sign reversed. The public function prepares a fallback move,
 * then runs the search with the player to move.
 */
#include "app/game/script/lookahead.h"

#include "board/end_of_game.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace semailles::app {

namespace {

using board::HalfBoard;
using board::HoleCoord;

// Scores beyond half of this are read as decided games, so differences in seeds must stay well
// below 5000.
constexpr int kWin = 10000;

class Lookahead {
  public:
    Lookahead(board::Mode mode, board::Model model, BoardSwap swap)
        : mode_(mode), model_(model), swap_(swap) {}

    // The value of the position for the side to move, mover against opponent; humanMoves says whose turn
    // it is, for the swap.
    int value(const HalfBoard& mover, const HalfBoard& opponent, bool humanMoves, bool armed, int depth,
              int alpha, int beta, HoleCoord* best = nullptr) const {
        // Tested before the depth, so a game ended by the last searched move counts as won or
        // lost, not as a difference in seeds.
        if (const auto end = ended(mover, opponent)) return *end;
        if (depth == 0) return mover.total() - opponent.total();
        for (int s = 0; s < board::kHoles; ++s) {
            const HoleCoord h = board::holeAtScan(s);
            if (!board::isPlayable(mover, h)) continue;
            HalfBoard moved = mover;
            HalfBoard other = opponent;
            int relays = 0;
            board::simulate(model_, moved, other, h, mode_, relays);
            bool stillArmed = armed;
            // A human total at or under the limit disarms the swap for the rest of this line of
            // play. With the default limits, 15 human seeds disarm it, while 16 or more, with the
            // bot at 22 or fewer just after the human's move, exchange the sides.
            if (armed && !ended(other, moved)) {
                const HalfBoard& human = humanMoves ? moved : other;
                const HalfBoard& bot = humanMoves ? other : moved;
                if (human.total() <= swap_.humanAtMost) {
                    stillArmed = false;
                } else if (humanMoves && bot.total() <= swap_.botAtMost) {
                    std::swap(moved, other);
                    stillArmed = false;
                }
            }
            // A win found sooner is worth more than one found later.
            int v = -value(other, moved, !humanMoves, stillArmed, depth - 1, -beta, -alpha);
            // Each level moves a decided score one step towards zero. A win by this move scores
            // 9999, and one reached two moves later 9997; likewise a later loss is preferred to an
            // early one.
            v -= v > kWin / 2 ? 1 : v < -kWin / 2 ? -1 : 0;
            // Strictly greater, so the first hole in scan order is kept among equals.
            if (v > alpha) {
                alpha = v;
                if (best) *best = h;
            }
            // The other side already has a better choice earlier in the tree, so the remaining
            // holes cannot change the result.
            if (alpha >= beta) break;
        }
        return alpha;
    }

  private:
    // Won or lost for the side to move, once the game is over.
    std::optional<int> ended(const HalfBoard& mover, const HalfBoard& opponent) const {
        // The General's test needs both sides. In either model the mover is tested first, so a
        // position lost for both counts as the mover's loss.
        if (model_ == board::Model::IAduGeneral) {
            if (board::aijeperduPartieGeneral(mover, opponent)) return -kWin;
            if (board::aijeperduPartieGeneral(opponent, mover)) return kWin;
            return std::nullopt;
        }
        if (board::aijePerdu(mover)) return -kWin;
        if (board::aijePerdu(opponent)) return kWin;
        return std::nullopt;
    }

    board::Mode mode_;
    board::Model model_;
    BoardSwap swap_;
};

} // namespace

HoleCoord lookaheadMove(const HalfBoard& mine, const HalfBoard& theirs, board::Mode mode, board::Model model,
                        BoardSwap swap, int depth) {
    // The first playable hole stands if the search returns before trying a move, as when the game
    // is already over.
    HoleCoord best{0, 0};
    for (int s = 0; s < board::kHoles; ++s)
        if (board::isPlayable(mine, board::holeAtScan(s))) {
            best = board::holeAtScan(s);
            break;
        }
    // At least one ply is needed for a move to be tried. The window reaches one past a win on both
    // sides, so even a losing move can replace the starting alpha.
    Lookahead(mode, model, swap)
        .value(mine, theirs, true, swap.armed, std::max(depth, 1), -kWin - 1, kWin + 1, &best);
    return best;
}

} // namespace semailles::app
