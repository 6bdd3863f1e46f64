#include "app/game/script/lookahead.h"

#include "board/end_of_game.h"
#include "match/kinds/mode_challenge.h"
#include "match/kinds/parite.h"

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

// A hole the rule lets the player choose.
bool permis(const ChallengeRule& rule, const HalfBoard& mine, HoleCoord h) {
    if (!board::isPlayable(mine, h)) return false;
    if (rule.goal == Goal::EvenHolesOnly) return mine[h] % 2 == 0;
    if (rule.goal == Goal::OddHolesOnly) return mine[h] % 2 == 1;
    return true;
}

class Lookahead {
  public:
    Lookahead(board::Mode mode, board::Model model, BoardSwap swap, ChallengeRule rule)
        : mode_(mode), model_(model), swap_(swap), rule_(rule) {}

    // The value of the position for the side to move, mover against opponent; humanMoves says whose turn
    // it is, for the swap and the challenge's rule, which count for the player only.
    int value(const HalfBoard& mover, const HalfBoard& opponent, bool humanMoves, bool armed, int score,
              int combo, int depth, int alpha, int beta, HoleCoord* best = nullptr) const {
        const HalfBoard& human = humanMoves ? mover : opponent;
        const HalfBoard& bot = humanMoves ? opponent : mover;
        const int side = humanMoves ? 1 : -1;
        if (const auto won = humanWins(human, bot, score)) return side * (*won ? kWin : -kWin);
        if (depth == 0) return side * estimate(human, bot, score);
        bool moved = false;
        for (int s = 0; s < board::kHoles; ++s) {
            const HoleCoord h = board::holeAtScan(s);
            if (humanMoves ? !permis(rule_, mover, h) : !board::isPlayable(mover, h)) continue;
            moved = true;
            HalfBoard after = mover;
            HalfBoard other = opponent;
            int relays = 0;
            const int captured = board::simulate(model_, after, other, h, mode_, relays);
            int nextScore = score, nextCombo = combo;
            if (humanMoves && captured > 0) nextScore += captured * ++nextCombo;
            bool stillArmed = armed;
            const HalfBoard& humanAfter = humanMoves ? after : other;
            if (armed && !humanWins(humanAfter, humanMoves ? other : after, nextScore)) {
                const HalfBoard& botAfter = humanMoves ? other : after;
                if (humanAfter.total() <= swap_.humanAtMost) {
                    stillArmed = false;
                } else if (humanMoves && botAfter.total() <= swap_.botAtMost) {
                    std::swap(after, other);
                    stillArmed = false;
                }
            }
            // A win found sooner is worth more than one found later.
            int v = -value(other, after, !humanMoves, stillArmed, nextScore, nextCombo, depth - 1, -beta, -alpha);
            v -= v > kWin / 2 ? 1 : v < -kWin / 2 ? -1 : 0;
            if (v > alpha) {
                alpha = v;
                if (best) *best = h;
            }
            if (alpha >= beta) break;
        }
        // Only holes the rule forbids: choosing one ends the challenge, lost.
        if (!moved && humanMoves) return -kWin;
        return alpha;
    }

  private:
    // Whether the player has won, once the match is over by its rule.
    std::optional<bool> humanWins(const HalfBoard& human, const HalfBoard& bot, int score) const {
        if (model_ == board::Model::IAduGeneral) {
            if (board::aijeperduPartieGeneral(human, bot)) return false;
            if (board::aijeperduPartieGeneral(bot, human)) return true;
            return std::nullopt;
        }
        const bool humanStuck = board::aijePerdu(human), botStuck = board::aijePerdu(bot);
        switch (rule_.goal) {
        case Goal::EvenHolesOnly:
            if (humanStuck || botStuck || match::isTotalementImPaire(human))
                return botStuck && !match::isTotalementImPaire(human);
            return std::nullopt;
        case Goal::OddHolesOnly:
            if (humanStuck || botStuck || match::isTotalementPaire(human))
                return botStuck && !match::isTotalementPaire(human);
            return std::nullopt;
        default:
            break;
        }
        if (!humanStuck && !botStuck) return std::nullopt;
        switch (rule_.goal) {
        case Goal::FirstStuck: return humanStuck;
        case Goal::Score: return !humanStuck && score > match::kScoreChallenge5;
        case Goal::EmptyTheComputer: return !humanStuck && bot.total() == 0;
        default: return !humanStuck; // the player is tested first, as the match does
        }
    }

    // The player's prospects in a match still on.
    int estimate(const HalfBoard& human, const HalfBoard& bot, int score) const {
        if (rule_.goal == Goal::FirstStuck) return bot.total() - human.total();
        if (rule_.goal == Goal::Score) return score + human.total() - bot.total();
        return human.total() - bot.total();
    }

    board::Mode mode_;
    board::Model model_;
    BoardSwap swap_;
    ChallengeRule rule_;
};

} // namespace

HoleCoord lookaheadMove(const HalfBoard& mine, const HalfBoard& theirs, board::Mode mode, board::Model model,
                        BoardSwap swap, int depth, ChallengeRule rule) {
    // Before the search, the first hole the rule allows, else the first playable one (a lost challenge).
    std::optional<HoleCoord> first;
    for (bool allowed : {true, false})
        for (int s = 0; s < board::kHoles && !first; ++s)
            if (allowed ? permis(rule, mine, board::holeAtScan(s)) : board::isPlayable(mine, board::holeAtScan(s)))
                first = board::holeAtScan(s);
    HoleCoord best = first.value_or(HoleCoord{0, 0});
    Lookahead(mode, model, swap, rule)
        .value(mine, theirs, true, swap.armed, rule.score, rule.combo, std::max(depth, 1), -kWin - 1, kWin + 1,
               &best);
    return best;
}

} // namespace semailles::app
