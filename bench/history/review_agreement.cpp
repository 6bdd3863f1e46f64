// How far the review's verdicts can be trusted: every move of self-played matches between the computer's
// levels (and the General in his duel) reviewed as the Matches screen does, then again by the
// same engine searching deeper without a budget, the reference. Also the old review's choice (the
// computer's own search, which models each reply by one fixed rule) against the same reference.
//
//   bench_review_agreement [MATCHES [REFERENCE_DEPTH [REVIEW_DEPTH REVIEW_POSITIONS]]]
#include "../ai/self_play.h"
#include "ai/search.h"
#include "history/review.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace semailles;
using board::Side;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The verdict's class, with the loss cut at "within one seed" and "more".
int verdictClass(const history::MoveReview& move) {
    // The classes are compared only for equality, so the numbers are labels. With no default case,
    // a compiler can warn when an enumerator is left out, and -1 is reached only by a value that
    // matches no case.
    switch (move.verdict()) {
    case history::MoveReview::Verdict::Best:
        return 0;
    case history::MoveReview::Verdict::Seeds:
        // A loss of 1 gives class 1 and a loss of 2 or more gives class 2, so losses of 3 and 5
        // seeds count as the same class.
        return move.loss() <= 1 ? 1 : 2;
    case history::MoveReview::Verdict::MissesWin:
        return 3;
    case history::MoveReview::Verdict::Loses:
        return 4;
    }
    return -1;
}

// The value the reference gives the hole, by reviewing that hole as the move played.
int valueOf(const history::Position& before, board::NamedHole move, board::Mode mode, int depth, ai::EndRule rule) {
    // A node count of 0 means no budget, as for the reference in main; with the same depth and
    // rule, this value can be compared directly with the reference's bestValue.
    return history::reviewMove(before, move, mode, {depth, 0, {}}, rule).playedValue;
}

// The old review's preferred hole: the computer's search valuing each of the mover's holes.
board::HoleCoord oldPreferred(const history::Position& before, Side mover, board::Mode mode, ai::EndRule rule) {
    // The index picks the mover's half and 1 - me the other one. Both searches take the mover's
    // half first and are given Side::Bot whichever side is moving, so one call form serves both
    // sides.
    const int me = history::sideIndex(mover);
    if (rule == ai::EndRule::GeneralDuel) return ai::defenseDeFer(before[me], before[1 - me], 6, Side::Bot, mode).hole();
    int counter = 0;
    return ai::moromax(before[me], before[1 - me], 6, Side::Bot, mode, counter).hole();
}

} // namespace

int main(int argc, char** argv) {
    const int matches = argc > 1 ? std::atoi(argv[1]) : 120;
    const int referenceDepth = argc > 2 ? std::atoi(argv[2]) : 10;
    ai::EngineBudget reviewBudget = history::kReviewBudget;
    // Depth and positions are replaced together: a third argument without a fourth leaves
    // kReviewBudget in force.
    if (argc > 4) reviewBudget = {std::atoi(argv[3]), std::strtoull(argv[4], nullptr, 10), {}};
    const auto pickers = bench::levelPickers();
    // Takes the bot's seat in duels only. It ignores the rule it is handed, since its search is
    // already the duel's own.
    const bench::Picker general{"the General (defenseDeFer 4)",
                                [](const board::HalfBoard& mine, const board::HalfBoard& theirs, board::Mode m,
                                   ai::EndRule, board::Draw& draw) { return ai::playIaDuGeneral(mine, theirs, m, draw).hole; }};
    const board::HalfBoard layouts[] = {
        board::fixedLayout(board::Layout::Base, Side::Humain), board::fixedLayout(board::Layout::L118, Side::Humain),
        board::fixedLayout(board::Layout::L28, Side::Humain),  board::randomLayout(1), board::randomLayout(3),
        board::randomLayout(4), board::randomLayout(5)};
    // The seed is fixed, and this one draw runs through all the matches in order instead of
    // restarting for each.
    bench::SeededDraw draw(2027);

    long moves = 0, bestNew = 0, bestOld = 0, sameClass = 0, sameLoss = 0, accurateBoth = 0, accurateNew = 0;
    long missesFlagged = 0, missesTrue = 0, losesFlagged = 0, losesTrue = 0, missesReference = 0, losesReference = 0;
    long generalMoves = 0, generalSameClass = 0;
    Clock::duration reviewTime{}, referenceTime{};
    for (int i = 0; i < matches; ++i) {
        // Matches 5, 11, 17 and so on are duels, 20 of the default 120. Such an i is odd and
        // leaves 2 when divided by 3, so every duel is played in Avion mode with Humain starting.
        const bool duel = i % 6 == 5;
        const ai::EndRule rule = duel ? ai::EndRule::GeneralDuel : ai::EndRule::Classic;
        const board::Mode mode = i % 2 ? board::Mode::Avion : board::Mode::NdiriNaMo;
        // Outside duels the second index moves one further every seven matches: 0 to 6 pair a
        // layout with itself, 7 pairs layouts 0 and 1, 8 pairs 1 and 2. The pairs repeat after 49
        // matches.
        const ai::Boards start = duel ? ai::Boards{board::fixedLayout(board::Layout::General, Side::Humain),
                                                   board::fixedLayout(board::Layout::General, Side::Bot)}
                                      : ai::Boards{layouts[i % 7], layouts[(i / 7 + i) % 7]};
        const bench::Picker& humain = pickers[static_cast<std::size_t>(i % 4)];
        // The bot's level changes every four matches while the human side's changes every match,
        // so 16 consecutive matches run through all 16 pairings, except where a duel puts the
        // General here.
        const bench::Picker& bot = duel ? general : pickers[static_cast<std::size_t>((i / 4 + 1) % 4)];
        const bench::PlayedMatch match =
            bench::playMatch(start, i % 3 ? Side::Humain : Side::Bot, mode, rule, humain, bot, draw, 200);
        // Replayed from the start alongside the move list, so that each review sees the board as
        // it stood before its move.
        history::Position position = start;
        for (const board::NamedHole& move : match.moves) {
            // Only the two reviews fall between the clock readings; the extra searches that value
            // the preferred holes are left out of both times.
            auto t0 = Clock::now();
            const history::MoveReview review = history::reviewMove(position, move, mode, reviewBudget, rule);
            auto t1 = Clock::now();
            const history::MoveReview reference = history::reviewMove(position, move, mode, {referenceDepth, 0, {}}, rule);
            auto t2 = Clock::now();
            reviewTime += t1 - t0;
            referenceTime += t2 - t1;
            ++moves;
            const board::NamedHole preferred{move.side, review.preferred};
            // The preferred hole is judged by its value at the reference depth, not by matching
            // the reference's own hole, so any of several equally good holes counts. The
            // comparison adds 0 or 1.
            bestNew += valueOf(position, preferred, mode, referenceDepth, rule) == reference.bestValue;
            bestOld += valueOf(position, {move.side, oldPreferred(position, move.side, mode, rule)}, mode, referenceDepth,
                               rule) == reference.bestValue;
            const bool same = verdictClass(review) == verdictClass(reference);
            sameClass += same;
            // Stricter than the class: losses of 3 and 5 seeds share a class but fail here.
            sameLoss += review.loss() == reference.loss() && review.verdict() == reference.verdict();
            accurateNew += review.accurate();
            // Counted out of accurateNew, so a move that only the reference calls accurate does
            // not lower this share.
            accurateBoth += review.accurate() && reference.accurate();
            const auto missed = history::MoveReview::Verdict::MissesWin;
            const auto loses = history::MoveReview::Verdict::Loses;
            // Three counts per verdict show both kinds of error: with 10 flagged, 8 confirmed and
            // 16 in the reference, 2 flags were false and 8 cases were missed.
            missesFlagged += review.verdict() == missed;
            missesTrue += review.verdict() == missed && reference.verdict() == missed;
            missesReference += reference.verdict() == missed;
            losesFlagged += review.verdict() == loses;
            losesTrue += review.verdict() == loses && reference.verdict() == loses;
            losesReference += reference.verdict() == loses;
            // Duel moves are in the overall totals too; these counters single them out.
            if (duel) {
                ++generalMoves;
                generalSameClass += same;
            }
            const int me = history::sideIndex(move.side);
            // Must stay last in the loop, because everything above reads the position before the
            // move. The side comes from the move itself, so no strict alternation is assumed.
            board::playMove(position[me], position[1 - me], move.hole, mode);
        }
    }
    // An empty group gives 0 instead of dividing by zero, as for the duel share when fewer than
    // six matches are played.
    auto share = [](long part, long whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; };
    std::printf("%d self-played matches, %ld moves; review: depth %d, at most %llu positions a move; reference: depth %d, "
                "no budget\n",
                matches, moves, reviewBudget.depth, static_cast<unsigned long long>(reviewBudget.nodes), referenceDepth);
    std::printf("preferred move is a best move of the reference:   review %.1f%%, old review (moromax 6) %.1f%%\n",
                share(bestNew, moves), share(bestOld, moves));
    std::printf("same verdict as the reference (best / within one seed / more / misses a win / walks into a loss): %.1f%%"
                " (General's duel: %.1f%% of %ld)\n",
                share(sameClass, moves), share(generalSameClass, generalMoves), generalMoves);
    std::printf("same verdict and the same seeds given up:           %.1f%%\n", share(sameLoss, moves));
    std::printf("moves called within one seed that the reference agrees are: %.1f%% of %ld\n",
                share(accurateBoth, accurateNew), accurateNew);
    std::printf("'misses a forced win': %ld flagged, %ld confirmed (reference: %ld)\n", missesFlagged, missesTrue,
                missesReference);
    std::printf("'walks into a forced loss': %ld flagged, %ld confirmed (reference: %ld)\n", losesFlagged, losesTrue,
                losesReference);
    // Averages over every reviewed move, duels included, with seconds turned into milliseconds.
    std::printf("time a move: review %.2f ms, reference %.2f ms\n", 1000 * seconds(reviewTime) / static_cast<double>(moves),
                1000 * seconds(referenceTime) / static_cast<double>(moves));
}
