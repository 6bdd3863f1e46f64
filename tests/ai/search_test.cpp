/*
 * Checks the three move searches against a slow reference written from their definitions, then
 * pins chosen rules on small hand-made boards. A search adds up gains along the line of play
 * instead of scoring the final board: the searching side tries its playable holes, and the other
 * side answers with one modelled reply whose gain is subtracted. The move counter is shared state
 * that simulated moves advance, so the order of simulations matters as much as the value found.
 * The random test compares value, hole and, where the search takes one, the final counter.
 */
#include "ai/search.h"

#include "board/end_of_game.h"
#include "board/grids.h"
#include "board/layouts.h"

#include <gtest/gtest.h>

#include <random>

namespace semailles::ai {
namespace {

using board::testing::grid;

// The random test casts 0, 1 or 2 to this type, so the values must stay contiguous from zero.
enum class Member { Moromax, MoromaxInverse, DefenseDeFer };

// The searches written as plainly as they are defined: fresh copies everywhere, every trial of the reply model
// run, the counter threaded through every simulated move. The real searches must agree, counter included.
struct Reference {
    Member member;
    Mode mode;
    int counter = 0;

    board::Model model() const {
        return member == Member::DefenseDeFer ? board::Model::IAduGeneral : board::Model::IAnormale;
    }
    // MoromaxInverse marks a result that ends without a move with row 1, the others with row 0;
    // the comparison covers the row too.
    int leafRow() const { return member == Member::MoromaxInverse ? 1 : 0; }

    // The first board is the searching side's at every level, whoever is to move, and values are
    // from that side's view. With two moves, a gain of 5 answered by a gain of 3 gives 0 - 3 = -3
    // at the reply and 5 - 3 = 2 at the root.
    SearchResult search(const HalfBoard& my, const HalfBoard& other, int depth, bool searchingSide) {
        if (member == Member::DefenseDeFer) {
            if (board::IAduGeneral::aijePerdu(my, other)) return {-1000, 0, 0};
            if (board::IAduGeneral::aijePerdu(other, my)) return {1000, 0, 0};
        } else {
            // The inverse search flips the end scores: its own loss is worth +1000 and the other
            // side's loss -1000.
            const int sign = member == Member::MoromaxInverse ? -1 : 1;
            if (board::aijePerdu(my)) return {-1000 * sign, leafRow(), 0};
            if (board::aijePerdu(other)) return {1000 * sign, leafRow(), 0};
        }
        // Tested after the lost positions, so a finished game keeps its ±1000 even with no depth
        // left.
        if (depth == 0) return {0, leafRow(), 0};
        if (searchingSide) {
            // This starting value is also the result when no hole is accepted, so (0, 0) with
            // -1000 does not mean that hole was chosen.
            SearchResult best{-1000, 0, 0};
            for (int s = 0; s < board::kHoles; ++s) {
                const HoleCoord h = board::holeAtScan(s);
                if (my[h] < 2) continue;
                // Moromax restarts the count for each hole it tries, at deeper levels as well, so
                // the counter left at the end comes from the last hole tried. The other searches
                // carry it on from one trial to the next.
                if (member == Member::Moromax) counter = 0;
                HalfBoard m = copierTableau(my), o = copierTableau(other);
                const int before = m.total();
                board::simulate(model(), m, o, h, mode, counter);
                const int gain = m.total() - before;
                const int value = gain + search(m, o, depth - 1, false).value;
                if (member == Member::MoromaxInverse) {
                    // Each small gain overwrites the previous one whatever its value, so the last
                    // such hole in scan order is kept, even a worse one.
                    if (gain <= 2) best = {value, h.row, h.column};
                } else {
                    // The hole moves on a tie while the value needs a strict gain: values 0, 5, 5
                    // keep 5 with the third hole. Testing the hole after raising the value would
                    // give the same ties, but using > for both would keep the second hole.
                    if (value >= best.value) best.row = h.row, best.column = h.column;
                    if (value > best.value) best.value = value;
                }
            }
            return best;
        }
        HalfBoard m = copierTableau(my), o = copierTableau(other);
        // The reply model tries the other side's holes first, and those trials advance the counter
        // before the chosen reply is played. Skipping them would leave the board right but could
        // change the counter, and with it later moves.
        const SearchResult reply = jouerTousLesToursPossibles(o, m, mode, model(), counter);
        const int before = o.total();
        // What gets played is the hole of the reply, not necessarily the move that produced its
        // value; the gain is therefore measured again here.
        board::simulate(model(), o, m, reply.hole(), mode, counter);
        const int gain = o.total() - before;
        return {search(m, o, depth - 1, true).value - gain, reply.row, reply.column};
    }
};

SearchResult run(Member member, const HalfBoard& my, const HalfBoard& other, int depth, Side side, Mode mode,
                 int& counter) {
    switch (member) {
    case Member::Moromax:
        return moromax(my, other, depth, side, mode, counter);
    case Member::MoromaxInverse:
        return moromaxInverse(my, other, depth, side, mode, counter);
    case Member::DefenseDeFer:
        // defenseDeFer takes no counter, which is why the random test leaves the counter unchecked
        // for it.
        break;
    }
    return defenseDeFer(my, other, depth, side, mode);
}

TEST(Search, AgreesWithThePlainDefinitionOnRandomPositions) {
    // A fixed seed and plain remainders, without library distributions, give the same positions on
    // every platform. Adding, removing or reordering a draw changes all the positions after it.
    std::mt19937 rng(31337);
    for (int position = 0; position < 1500; ++position) {
        HalfBoard my, other;
        // Each side gets between 10 and 54 of the 64 seeds: the first ones go to the searching
        // side, the rest to the other.
        const int mine = 10 + static_cast<int>(rng() % 45);
        for (int k = 0; k < 64; ++k) (k < mine ? my : other).onTrack(static_cast<int>(rng() % 16))++;
        const Member member = static_cast<Member>(rng() % 3);
        const Mode mode = rng() % 2 ? Mode::Avion : Mode::NdiriNaMo;
        const Side side = rng() % 2 ? Side::Bot : Side::Humain;
        const int depth = static_cast<int>(rng() % (member == Member::MoromaxInverse ? 4 : 5));
        const int startCounter = static_cast<int>(rng() % 3) * 25;
        Reference reference{member, mode, startCounter};
        const SearchResult expected = reference.search(my, other, depth, side == Side::Bot);
        int counter = startCounter;
        EXPECT_EQ(run(member, my, other, depth, side, mode, counter), expected)
            << position << " member " << static_cast<int>(member) << " depth " << depth;
        if (member != Member::DefenseDeFer) {
            EXPECT_EQ(counter, reference.counter) << position;
        }
    }
}

TEST(Search, TerminalBeforeDepth) {
    const HalfBoard stuck = grid({{{0, 0}, 1}, {{1, 3}, 1}});
    const HalfBoard playable = grid({{{0, 0}, 2}});
    int counter = 0;
    EXPECT_EQ(moromax(stuck, playable, 0, Side::Bot, Mode::Avion, counter), (SearchResult{-1000, 0, 0}));
    EXPECT_EQ(moromax(playable, stuck, 3, Side::Humain, Mode::Avion, counter), (SearchResult{1000, 0, 0}));
    EXPECT_EQ(moromax(playable, playable, 0, Side::Bot, Mode::Avion, counter), (SearchResult{0, 0, 0}));
    EXPECT_EQ(moromaxInverse(stuck, playable, 0, Side::Bot, Mode::Avion, counter), (SearchResult{1000, 1, 0}));
    EXPECT_EQ(moromaxInverse(playable, stuck, 2, Side::Bot, Mode::Avion, counter), (SearchResult{-1000, 1, 0}));
    EXPECT_EQ(moromaxInverse(playable, playable, 0, Side::Bot, Mode::Avion, counter), (SearchResult{0, 1, 0}));
}

TEST(Search, DepthOneIsTheGainWithTiesToTheLastHole) {
    // (0, 3) captures 5; (1, 4) and (1, 6) gain nothing: among the capture-free holes... only one captures.
    const HalfBoard my = grid({{{0, 3}, 2}, {{0, 1}, 1}, {{1, 4}, 2}, {{1, 6}, 2}});
    const HalfBoard other = grid({{{0, 6}, 3}, {{1, 6}, 2}, {{1, 0}, 2}});
    int counter = 0;
    // The lone seed at (0, 1) is what lets (0, 3) capture: the quiet board below drops it and the
    // same hole gains 0.
    EXPECT_EQ(moromax(my, other, 1, Side::Bot, Mode::Avion, counter), (SearchResult{5, 0, 3}));
    // Without the capture every hole gains 0: the last playable one in scan order wins the tie.
    const HalfBoard quiet = grid({{{0, 3}, 2}, {{1, 4}, 2}, {{1, 6}, 2}});
    EXPECT_EQ(moromax(quiet, other, 1, Side::Bot, Mode::Avion, counter), (SearchResult{0, 1, 6}));
}

TEST(Search, DepthTwoSubtractsTheLastPlayableReply) {
    // Whatever the searching side does, the reply is the other's last playable hole, (1, 0), which captures.
    const HalfBoard my = grid({{{0, 6}, 1}, {{0, 5}, 1}, {{1, 6}, 2}, {{1, 3}, 2}});
    const HalfBoard other = grid({{{0, 3}, 3}, {{0, 1}, 2}, {{1, 0}, 2}});
    int counter = 0;
    const SearchResult oneMove = moromax(my, other, 1, Side::Bot, Mode::Avion, counter);
    const SearchResult reply = jouerTousLesToursPossibles(other, my, Mode::Avion, board::Model::IAnormale, counter);
    EXPECT_EQ(reply.hole(), (HoleCoord{1, 0}));
    const SearchResult twoMoves = moromax(my, other, 2, Side::Bot, Mode::Avion, counter);
    // On integers this means the two-move value is at most the one-move value, since the reply's
    // gain is taken off.
    EXPECT_LT(twoMoves.value, oneMove.value + 1);
}

TEST(Search, InversePicksTheLastSmallGainEvenIfWorse) {
    // (0, 3) gains 5 (too much); (1, 4) and (1, 6) gain 0. At depth 2 (1, 4) leaves a capture... the last
    // hole gaining at most 2 is chosen anyway.
    const HalfBoard my = grid({{{0, 3}, 2}, {{0, 1}, 1}, {{1, 4}, 2}, {{1, 6}, 2}});
    const HalfBoard other = grid({{{0, 6}, 3}, {{1, 6}, 2}, {{1, 0}, 2}});
    int counter = 0;
    EXPECT_EQ(moromaxInverse(my, other, 2, Side::Bot, Mode::Avion, counter).hole(), (HoleCoord{1, 6}));
    // Only the capture is playable: no hole gains 2 or less.
    const HalfBoard greedy = grid({{{0, 3}, 2}, {{0, 1}, 1}});
    EXPECT_EQ(moromaxInverse(greedy, other, 2, Side::Bot, Mode::Avion, counter), (SearchResult{-1000, 0, 0}));
}

TEST(ReplyModel, LargestGainAndLastPlayableHole) {
    const HalfBoard mover = grid({{{0, 3}, 2}, {{0, 1}, 1}, {{1, 4}, 2}});
    const HalfBoard other = grid({{{0, 6}, 3}, {{1, 6}, 2}});
    int counter = 0;
    // The value and the hole come from different moves: (0, 3) gains 5, the other side's whole 3 +
    // 2 seeds, while (1, 4) is merely the last playable hole.
    EXPECT_EQ(jouerTousLesToursPossibles(mover, other, Mode::Avion, board::Model::IAnormale, counter),
              (SearchResult{5, 1, 4}));
    EXPECT_EQ(jouerTousLesToursPossibles(HalfBoard{}, other, Mode::Avion, board::Model::IAnormale, counter),
              (SearchResult{0, 0, 0}));
}

TEST(ReplyModel, TrialsMoveTheCounterOn) {
    // Both holes relay: the counter ends up moved by the relays of both trials.
    const HalfBoard mover = grid({{{1, 5}, 2}, {{1, 7}, 3}, {{1, 1}, 2}, {{1, 3}, 1}});
    int relays = 0;
    // (1, 7) is playable too, but the sum checked at the end leaves room for no relay from it.
    for (HoleCoord h : {HoleCoord{1, 1}, HoleCoord{1, 5}}) {
        HalfBoard m = mover, o;
        int alone = 0;
        board::IAnormale::simulate(m, o, h, Mode::Avion, alone);
        EXPECT_GT(alone, 0);
        relays += alone;
    }
    // Starting at 10 shows that the trials add to the count they are given instead of restarting
    // it.
    int counter = 10;
    jouerTousLesToursPossibles(mover, HalfBoard{}, Mode::Avion, board::Model::IAnormale, counter);
    EXPECT_EQ(counter, 10 + relays);
}

} // namespace
} // namespace semailles::ai
