/*
 * Finds the best hole for one side by searching both sides' moves to a growing depth within a node
 * or time budget. analyse lists the root moves and, depth after depth, scores them through
 * negamax, which plays the replies, looks up earlier results in the table and scores a finished
 * match with loser. Values are seen from the side to move, so they change sign at each ply. The
 * table and the stop flag serve every depth of one analyse call, while the line buffers are
 * overwritten by the next search and must be read before it.
 */
#include "ai/engine.h"

#include "board/end_of_game.h"
#include "board/rules.h"

#include <algorithm>

namespace semailles::ai {

namespace {

using board::HalfBoard;
using board::HoleCoord;
using board::Side;

// An open edge of the search window. At 2^28 it leaves room in an int for the gains added or
// subtracted when the window is shifted.
constexpr int kInfinity = 1 << 28;
constexpr int kNoHole = -1;

enum class Bound : std::uint8_t { None, Exact, Lower, Upper };

// One remembered position, its value seen from the side to move. depth counts the plies left, not
// those played, so an entry holds wherever the position turns up in the tree. The default depth of
// -1 matches no search, so a blank entry cannot answer one.
struct Entry {
    std::uint64_t key = 0;
    std::int32_t value = 0;
    std::int8_t depth = -1;
    Bound bound = Bound::None;
    std::int8_t best = kNoHole; // scan index
};

// The boards are hashed in a fixed order whoever moves, so the side to move must change the start
// value; otherwise both sides would share entries whose values have opposite meanings.
std::uint64_t hashOf(const Boards& boards, Side mover) {
    std::uint64_t h = mover == Side::Bot ? 0x84222325cbf29ce4ull : 0xcbf29ce484222325ull;
    for (const HalfBoard& grid : boards)
        for (int i = 0; i < board::kHoles; ++i)
            h = (h ^ static_cast<std::uint32_t>(grid.onTrack(i))) * 0x100000001b3ull;
    // The table picks its slot from the low bits alone, so the high bits are folded down into them
    // here.
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

struct Child {
    int scan = 0;
    int gain = 0;
    Boards boards;
};

// The moves of the side to move, each played by the live rules: the hole `first` (the table's best) first,
// then by seeds captured, then in scan order.
int children(const Boards& boards, Side mover, board::Mode mode, int first, std::array<Child, board::kHoles>& out) {
    const int me = static_cast<int>(mover);
    int count = 0;
    for (int s = 0; s < board::kHoles; ++s) {
        const HoleCoord hole = board::holeAtScan(s);
        if (!board::isPlayable(boards[me], hole)) continue;
        Child& child = out[count++];
        child.scan = s;
        child.boards = boards;
        child.gain = board::playMove(child.boards[me], child.boards[1 - me], hole, mode).gain;
    }
    // The sort is stable and the holes were added in scan order, which settles ties. Gains 0, 4, 4
    // at scans 0, 3, 5 give 3, 5, 0 without a first hole, and 0, 3, 5 when first is 0.
    std::stable_sort(out.begin(), out.begin() + count, [first](const Child& a, const Child& b) {
        if ((a.scan == first) != (b.scan == first)) return a.scan == first;
        return a.gain > b.gain;
    });
    return count;
}

} // namespace

struct Engine::Table {
    static constexpr std::size_t kSize = 1 << 16;
    std::vector<Entry> entries = std::vector<Entry>(kSize);
    // The mask works as a remainder only while kSize is a power of two. Different keys can share a
    // slot and the newer entry replaces the older, so a reader must compare the full key.
    Entry& at(std::uint64_t key) { return entries[key & (kSize - 1)]; }
    void clear() { std::fill(entries.begin(), entries.end(), Entry{}); }
};

class Engine::Search {
public:
    Search(board::Mode mode, EndRule rule, Table& table, const EngineBudget& budget)
        : mode_(mode), rule_(rule), table_(table), budget_(budget),
          deadline_(std::chrono::steady_clock::now() + budget.time) {}

    static constexpr int kMaxPly = kEngineMaxDepth + 1;

    // The value of the position for the side to move, exact when it falls strictly between alpha and beta.
    // The line found from it is left in line(ply).
    int negamax(const Boards& boards, Side mover, int depth, int alpha, int beta, int ply) {
        ++nodes;
        // Emptied before any early return, so that the parent does not pick up a line left by a
        // sibling.
        lineLength_[ply] = 0;
        if (mayStop && outOfBudget()) stopped = true;
        if (stopped) return 0;
        // Tested before the depth runs out, so a match that ends on the last ply still counts as
        // decided. The plies left are added: a win with 3 left is worth 10003, one with 1 left
        // 10001.
        if (const auto lost = loser(boards, rule_)) return *lost == mover ? -(kEngineWin + depth) : kEngineWin + depth;
        if (depth == 0) return 0;
        const std::uint64_t key = hashOf(boards, mover);
        Entry& entry = table_.at(key);
        int first = kNoHole;
        if (entry.key == key) {
            first = entry.best;
            if (entry.depth == depth) { // a deeper look would be worth more, but not this depth's exact value
                if (entry.bound == Bound::Exact) return entry.value;
                if (entry.bound == Bound::Lower && entry.value >= beta) return entry.value;
                if (entry.bound == Bound::Upper && entry.value <= alpha) return entry.value;
            }
        }
        std::array<Child, board::kHoles> moves;
        const int count = children(boards, mover, mode_, first, moves);
        if (count == 0) return -(kEngineWin + depth); // a side that cannot move has lost
        const int alphaIn = alpha;
        int best = -kInfinity;
        int bestScan = kNoHole;
        for (int i = 0; i < count; ++i) {
            const Child& child = moves[i];
            // The child's window is this one negated and shifted by the gain. With alpha 2, beta 7
            // and gain 3 the child searches from -4 to 1; its answer of -2 becomes 3 + 2 = 5 here.
            const int value = child.gain - negamax(child.boards, board::other(mover), depth - 1, child.gain - beta,
                                                   child.gain - alpha, ply + 1);
            // The 0 of an interrupted search means nothing, so it must leave before it reaches
            // best or the table.
            if (stopped) return 0;
            if (value > best) {
                best = value;
                bestScan = child.scan;
                keepLine(ply, child.scan);
            }
            alpha = std::max(alpha, value);
            if (alpha >= beta) break;
        }
        // alphaIn is compared because alpha has been raised by the loop. With a window of 2 to 7,
        // a best of 2 is an upper bound, 5 is exact and 7 a lower bound.
        Entry& slot = table_.at(key);
        slot = {key, best, static_cast<std::int8_t>(depth),
                best <= alphaIn ? Bound::Upper : best >= beta ? Bound::Lower : Bound::Exact,
                static_cast<std::int8_t>(bestScan)};
        return best;
    }

    // The holes (scan indices) of the line found at ply, the side to move there first.
    std::vector<int> line(int ply) const {
        return {lines_[ply].begin(), lines_[ply].begin() + lineLength_[ply]};
    }

    std::uint64_t nodes = 0;
    bool stopped = false;
    bool mayStop = false;

private:
    // Puts scan in front of the line just found one ply below: 3 holes there make a line of 4
    // here. It must run before the next sibling is searched, which overwrites that lower line.
    void keepLine(int ply, int scan) {
        lines_[ply][0] = static_cast<std::int8_t>(scan);
        const int below = ply + 1 < kMaxPly ? lineLength_[ply + 1] : 0;
        const int length = std::min(below, kMaxPly - 1);
        std::copy(lines_[ply + 1].begin(), lines_[ply + 1].begin() + length, lines_[ply].begin() + 1);
        lineLength_[ply] = 1 + length;
    }

    bool outOfBudget() const {
        if (budget_.nodes > 0 && nodes > budget_.nodes) return true;
        // The clock is read once in 1024 nodes to keep its cost down, so a search can run slightly
        // past the deadline.
        return budget_.time.count() > 0 && (nodes & 1023) == 0 && std::chrono::steady_clock::now() >= deadline_;
    }

    board::Mode mode_;
    EndRule rule_;
    Table& table_;
    EngineBudget budget_;
    std::chrono::steady_clock::time_point deadline_;
    std::array<std::array<std::int8_t, kMaxPly + 1>, kMaxPly + 1> lines_{};
    std::array<int, kMaxPly + 1> lineLength_{};
};

Engine::Engine(board::Mode mode, EndRule rule) : mode_(mode), rule_(rule), table_(std::make_unique<Table>()) {}

// Defined here, where Table is complete, because the unique_ptr needs the full type to delete it.
Engine::~Engine() = default;

std::optional<Side> Engine::loser(const Boards& boards, EndRule rule) {
    if (rule == EndRule::GeneralDuel) {
        if (board::aijeperduPartieGeneral(boards[0], boards[1])) return Side::Humain;
        if (board::aijeperduPartieGeneral(boards[1], boards[0])) return Side::Bot;
    }
    return board::classicLoser(boards[0], boards[1]);
}

EngineAnalysis Engine::analyse(const Boards& boards, Side mover, const EngineBudget& budget) {
    table_->clear();
    Search search(mode_, rule_, *table_, budget);
    EngineAnalysis analysis;
    std::array<Child, board::kHoles> moves;
    const int count = children(boards, mover, mode_, kNoHole, moves);
    // Each depth searches the best of the last first with a full window, then shows each other hole can do
    // no better (its exact value when it cannot), searching again in full when it does.
    std::array<int, board::kHoles> values{};
    std::vector<int> bestLine;
    const int deepest = std::clamp(budget.depth, 1, kEngineMaxDepth);
    for (int depth = 1; depth <= deepest && count > 0; ++depth) {
        // Depth 1 cannot be interrupted, so even the smallest budget yields a move if there is
        // one.
        search.mayStop = depth > 1;
        std::array<int, board::kHoles> now{};
        std::array<std::vector<int>, board::kHoles> lines;
        int best = -kInfinity;
        for (int i = 0; i < count; ++i) {
            const Child& child = moves[i];
            const Side next = board::other(mover);
            // Asks whether this hole beats best. With best 5 and gain 3 the floor is -3: a child
            // value of -2 gives exactly 5 and stands, while -3 or less means at least 6, only a
            // bound, so the full window is searched next.
            const int floor = i == 0 ? -kInfinity : child.gain - (best + 1);
            int value = child.gain - search.negamax(child.boards, next, depth - 1, floor, kInfinity, 1);
            if (!search.stopped && i > 0 && value > best)
                value = child.gain - search.negamax(child.boards, next, depth - 1, -kInfinity, kInfinity, 1);
            if (search.stopped) break;
            now[i] = value;
            lines[i] = search.line(1);
            best = std::max(best, value);
        }
        // The holes of an unfinished depth are not comparable, so values and bestLine keep those
        // of the last finished one.
        if (search.stopped) break;
        values = now;
        analysis.depth = depth;
        // The line of the best hole, a tie to the earlier in scan order.
        int top = 0;
        for (int i = 1; i < count; ++i)
            if (values[i] > values[top] || (values[i] == values[top] && moves[i].scan < moves[top].scan)) top = i;
        bestLine = lines[top];
        bestLine.insert(bestLine.begin(), moves[top].scan);
        // The next depth looks at the best first.
        std::array<int, board::kHoles> order{};
        // Moves and values are reordered by the same permutation, since index i must go on meaning
        // the same hole in both.
        for (int i = 0; i < count; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return values[a] > values[b]; });
        std::array<Child, board::kHoles> sorted;
        std::array<int, board::kHoles> sortedValues{};
        for (int i = 0; i < count; ++i) {
            sorted[i] = moves[order[i]];
            sortedValues[i] = values[order[i]];
        }
        moves = sorted;
        values = sortedValues;
    }
    analysis.nodes = search.nodes;
    if (analysis.depth == 0) return analysis;

    for (int i = 0; i < count; ++i) analysis.holes.push_back({board::holeAtScan(moves[i].scan), values[i]});
    std::sort(analysis.holes.begin(), analysis.holes.end(), [](const HoleValue& a, const HoleValue& b) {
        return board::scanIndex(a.hole) < board::scanIndex(b.hole);
    });
    // max_element returns the first of equal values and the holes are now in scan order, so this
    // agrees with the tie rule used for bestLine.
    const auto top = std::max_element(analysis.holes.begin(), analysis.holes.end(),
                                      [](const HoleValue& a, const HoleValue& b) { return a.value < b.value; });
    analysis.best = top->hole;
    analysis.value = top->value;

    // The expected line, each hole checked against the position it is played in.
    Boards position = boards;
    Side side = mover;
    for (const int scan : bestLine) {
        const int me = static_cast<int>(side);
        const HoleCoord hole = board::holeAtScan(scan);
        if (loser(position, rule_) || !board::isPlayable(position[me], hole)) break;
        analysis.line.push_back({side, hole});
        board::playMove(position[me], position[1 - me], hole, mode_);
        side = board::other(side);
    }
    return analysis;
}

} // namespace semailles::ai
