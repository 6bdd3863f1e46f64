/*
 * Searches a position a fixed number of moves ahead and returns its value with a hole. One
 * Searcher template serves three searches that differ in loser test, simulated move and way of
 * choosing. Its node method alternates between searchingNode, which tries every playable hole, and
 * replyNode, which plays just one hole for the other side, so the tree branches on one side alone.
 * The relay counter is shared by reference through the whole walk, which makes the order of the
 * simulations part of the result.
 */
#include "ai/search.h"

#include "board/detail/simulation.h"
#include "board/end_of_game.h"

namespace semailles::ai {

namespace {

using board::detail::Count;

enum class Member { Moromax, MoromaxInverse, DefenseDeFer };

constexpr int kNoHole = -1;

// The last playable hole of grid in scan order, as a scan index.
int lastPlayable(const HalfBoard& grid) {
    // Walking backwards makes the first hit the last playable hole.
    for (int s = board::kHoles - 1; s >= 0; --s)
        if (grid.onTrack(board::scanToTrack(s)) >= 2) return s;
    return kNoHole;
}

SearchResult at(int value, int scan) {
    const HoleCoord h = board::holeAtScan(scan);
    return {value, h.row, h.column};
}

template <Member M>
class Searcher {
public:
    // Selects the simulated move: the IAnormale copy with its relay counter, or the IAduGeneral
    // copy without one.
    static constexpr bool kNormal = M != Member::DefenseDeFer;
    // The result's hole at depth 0 and at the end of a game.
    static constexpr int kLeafHole = M == Member::MoromaxInverse ? 8 : 0;

    Searcher(Mode mode, int& counter, SearchStats* stats) : mode_(mode), counter_(counter), stats_(stats) {}

    // exact: this node lies on the last line the search walks, so the counter it leaves is the search's.
    SearchResult node(const HalfBoard& my, const HalfBoard& other, int depth, bool searchingSideMoves, bool exact) {
        // The end of the game is tested before the depth, so a finished game at depth 0 is worth
        // plus or minus 1000, not 0.
        if (const auto end = terminal(my, other)) return at(*end, kLeafHole);
        if (depth <= 0) return at(0, kLeafHole);
        return searchingSideMoves ? searchingNode(my, other, depth, exact) : replyNode(my, other, depth, exact);
    }

private:
    std::optional<int> terminal(const HalfBoard& my, const HalfBoard& other) const {
        if constexpr (M == Member::DefenseDeFer) {
            if (board::IAduGeneral::aijePerdu(my, other)) return kLost;
            if (board::IAduGeneral::aijePerdu(other, my)) return kWon;
        } else {
            // moromaxInverse counts its own loss as +1000 and the other side's as -1000. Since my
            // is tested first, a position lost for both takes the value of the searching side's
            // loss.
            const int sign = M == Member::MoromaxInverse ? -1 : 1;
            if (board::aijePerdu(my)) return sign * kLost;
            if (board::aijePerdu(other)) return sign * kWon;
        }
        return std::nullopt;
    }

    int simulate(HalfBoard& mover, HalfBoard& opponent, int scan, int& counter) {
        // Trials and discarded attempts count too, so the figure measures work done, not the
        // length of a line.
        if (stats_) ++stats_->simulations;
        return board::detail::simulate<kNormal>(mover.trackData(), opponent.trackData(), board::scanToTrack(scan),
                                                mode_, 0, &counter);
    }

    SearchResult searchingNode(const HalfBoard& my, const HalfBoard& other, int depth, bool exact) {
        const int last = lastPlayable(my);
        // With no playable hole, or when no candidate is accepted, the result stays -1000 with
        // scan 0, hole (0, 0).
        int best = kLost;
        int chosen = 0;
        for (int s = 0; s < board::kHoles; ++s) {
            if (my.onTrack(board::scanToTrack(s)) < 2) continue;
            if constexpr (M == Member::Moromax) counter_ = 0;
            HalfBoard myCopy = my;
            HalfBoard otherCopy = other;
            const int gain = simulate(myCopy, otherCopy, s, counter_);
            const int value = gain + node(myCopy, otherCopy, depth - 1, false, exact && s == last).value;
            if constexpr (M == Member::MoromaxInverse) {
                // The choice rests on the immediate gain alone, and the last candidate gaining at
                // most 2 wins: gains of 1, 5 and 2 at scans 3, 6 and 9 choose 9, whatever the
                // deeper values are.
                if (gain <= 2) {
                    best = value;
                    chosen = s;
                }
            } else {
                // A tie moves the choice to the later hole: values 3, 5 and 5 at scans 1, 4 and 7
                // return 5 with scan 7.
                if (value >= best) chosen = s;
                if (value > best) best = value;
            }
        }
        return at(best, chosen);
    }

    SearchResult replyNode(const HalfBoard& my, const HalfBoard& other, int depth, bool exact) {
        HalfBoard myCopy = my;
        HalfBoard otherCopy = other;
        // The other side is not searched for its best move; its last playable hole stands for its
        // reply.
        const int reply = lastPlayable(other);
        const int replyScan = reply == kNoHole ? 0 : reply;
        int gain;
        if constexpr (kNormal)
            gain = normalReply(otherCopy, myCopy, replyScan, exact);
        else
            gain = simulate(otherCopy, myCopy, replyScan, counter_);
        const SearchResult child = node(myCopy, otherCopy, depth - 1, true, exact);
        // What the reply gains counts against the searching side: a child worth 7 after a reply
        // gaining 4 is worth 3. The hole is the replier's, so that is the hole a search started
        // with Side::Humain returns.
        return at(child.value - gain, replyScan);
    }

    // The modelled reply with the IAnormale copy, after the trials of the reply model: each trial runs on
    // fresh copies but moves the shared counter on, which can refuse a relay of the reply itself.
    int normalReply(HalfBoard& mover, HalfBoard& opponent, int replyScan, bool exact) {
        // moromaxInverse carries its counter from one candidate to the next, so it cannot take
        // this shortcut.
        if (M == Member::Moromax && !exact) {
            // A reply without a counted relay does not depend on the counter; and off the last line the counter
            // it leaves is reset by the next candidate before anything reads it, so the trials can be skipped.
            HalfBoard moverAlone = mover;
            HalfBoard opponentAlone = opponent;
            // The attempt counts on a copy; if it meets a relay it is dropped, and the trials
            // start from the unchanged counter and grids.
            int probe = counter_;
            const int gain = simulate(moverAlone, opponentAlone, replyScan, probe);
            if (probe == counter_) {
                mover = moverAlone;
                opponent = opponentAlone;
                return gain;
            }
        }
        HalfBoard lastMover, lastOpponent;
        int lastGain = 0;
        int counterBeforeLast = counter_;
        bool tried = false;
        for (int s = 0; s < board::kHoles; ++s) {
            if (mover.onTrack(board::scanToTrack(s)) < 2) continue;
            lastMover = mover;
            lastOpponent = opponent;
            counterBeforeLast = counter_;
            lastGain = simulate(lastMover, lastOpponent, s, counter_);
            tried = true;
        }
        if (tried && counter_ == counterBeforeLast) {
            // The last trial was the reply itself and met no relay: the reply repeats it exactly.
            mover = lastMover;
            opponent = lastOpponent;
            return lastGain;
        }
        // The counter now includes the relays of the trials, so this run can end differently from
        // the trial of the same hole.
        return simulate(mover, opponent, replyScan, counter_);
    }

    Mode mode_;
    int& counter_;
    SearchStats* stats_;
};

template <Member M>
SearchResult run(const HalfBoard& my, const HalfBoard& other, int depth, Side type, Mode m, int& counter,
                 SearchStats* stats) {
    Searcher<M> searcher(m, counter, stats);
    // Side::Bot stands for the searching side, whichever player's grid was passed first. The root
    // lies on the last line, so exact starts as true.
    return searcher.node(my, other, depth, type == Side::Bot, true);
}

} // namespace

HalfBoard copierTableau(const HalfBoard& grid) { return grid; }

SearchResult moromax(const HalfBoard& plateauIa, const HalfBoard& plateauHumain, int profondeur, Side type, Mode m,
                     int& nbIterationBug, SearchStats* stats) {
    return run<Member::Moromax>(plateauIa, plateauHumain, profondeur, type, m, nbIterationBug, stats);
}

SearchResult moromaxInverse(const HalfBoard& plateauIa, const HalfBoard& plateauHumain, int profondeur, Side type,
                            Mode m, int& nbIterationBug, SearchStats* stats) {
    return run<Member::MoromaxInverse>(plateauIa, plateauHumain, profondeur, type, m, nbIterationBug, stats);
}

SearchResult defenseDeFer(const HalfBoard& plateauIa, const HalfBoard& plateauHumain, int profondeur, Side type,
                          Mode m, SearchStats* stats) {
    // Searcher needs a counter to refer to, so this search lends it a local one that is dropped
    // afterwards.
    int unused = 0;
    return run<Member::DefenseDeFer>(plateauIa, plateauHumain, profondeur, type, m, unused, stats);
}

SearchResult jouerTousLesToursPossibles(const HalfBoard& plateauCeluiQuiJoue, const HalfBoard& plateauCeluiQuiSubit,
                                        Mode m, board::Model model, int& nbIterationBug) {
    SearchResult result;
    for (int s = 0; s < board::kHoles; ++s) {
        const HoleCoord h = board::holeAtScan(s);
        if (!board::isPlayable(plateauCeluiQuiJoue, h)) continue;
        // The hole is overwritten each time while the gain keeps its maximum, so they can come
        // from different holes: gains of 5 at scan 3 and 0 at scan 12 return 5 with hole (1, 4).
        result.row = h.row;
        result.column = h.column;
        HalfBoard mover = plateauCeluiQuiJoue;
        HalfBoard opponent = plateauCeluiQuiSubit;
        const int gain = board::simulate(model, mover, opponent, h, m, nbIterationBug);
        if (gain > result.value) result.value = gain;
    }
    return result;
}

} // namespace semailles::ai
