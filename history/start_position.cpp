#include "history/start_position.h"

#include "board/layouts.h"
#include "board/rules.h"
#include "history/match_record.h"

namespace semailles::history {

namespace {

// Past this many moves tried in all, the search for undone pairs gives up: a match whose board changed
// outside the rules would otherwise try every way of undoing, at the end of the match, on the main thread.
constexpr long kSearchBudget = 100'000;

std::vector<board::HalfBoard> candidates(board::Plan plan, board::Side side) {
    std::vector<board::HalfBoard> layouts;
    if (auto planned = board::planLayout(plan, side)) layouts.push_back(*planned);
    layouts.push_back(board::fixedLayout(board::Layout::Base, side));
    for (int number = 1; number <= 5; ++number)
        layouts.push_back(board::randomLayout(number));
    return layouts;
}

// The moves that stand from one start: each move is played where the game stands; a human move may first
// take back the last human move and its reply (an undo), and the half-boards may trade their counts once
// (a boss's swap), when that is what leads to the last board.
class StandingMoves {
  public:
    StandingMoves(std::span<const board::NamedHole> moves, board::Mode variant, const Position& last,
                  bool mayHaveSwapped, long& budget)
        : moves_(moves), variant_(variant), last_(last), mayHaveSwapped_(mayHaveSwapped), budget_(budget) {}

    bool from(std::size_t next, const Position& position) {
        if (--budget_ < 0) return false;
        if (next == moves_.size() ? position == last_ : play(next, position) || undo(next)) return true;
        if (!mayHaveSwapped_ || swappedAfter_) return false;
        swappedAfter_ = kept_.size();
        if (from(next, swapped(position))) return true;
        swappedAfter_.reset();
        return false;
    }

    const std::vector<board::NamedHole>& kept() const { return kept_; }
    std::optional<std::size_t> swappedAfter() const { return swappedAfter_; }

  private:
    bool play(std::size_t next, const Position& position) {
        const board::NamedHole move = moves_[next];
        const int mover = sideIndex(move.side);
        Position after = position;
        if (!board::playMove(after[mover], after[1 - mover], move.hole, variant_).played) return false;
        kept_.push_back(move);
        before_.push_back(position);
        if (from(next + 1, after)) return true;
        kept_.pop_back();
        before_.pop_back();
        return false;
    }

    // The human's last move and its reply taken back, then the next move played where they started.
    bool undo(std::size_t next) {
        const std::size_t n = kept_.size();
        if (moves_[next].side != board::Side::Humain || n < 2 || kept_[n - 1].side != board::Side::Bot ||
            kept_[n - 2].side != board::Side::Humain || (swappedAfter_ && *swappedAfter_ > n - 2))
            return false;
        const board::NamedHole human = kept_[n - 2], reply = kept_[n - 1];
        const Position beforeHuman = before_[n - 2], beforeReply = before_[n - 1];
        kept_.resize(n - 2);
        before_.resize(n - 2);
        if (play(next, beforeHuman)) return true;
        kept_.push_back(human);
        kept_.push_back(reply);
        before_.push_back(beforeHuman);
        before_.push_back(beforeReply);
        return false;
    }

    std::span<const board::NamedHole> moves_;
    board::Mode variant_;
    const Position& last_;
    bool mayHaveSwapped_;
    std::optional<std::size_t> swappedAfter_;
    std::vector<board::NamedHole> kept_;
    std::vector<Position> before_; // the position before each kept move
    long& budget_;
};

} // namespace

FoundStart findStart(board::Plan plan, board::Mode variant, std::span<const board::NamedHole> moves,
                     const Position& last) {
    std::vector<Position> starts;
    for (const board::HalfBoard& humain : candidates(plan, board::Side::Humain))
        for (const board::HalfBoard& bot : candidates(plan, board::Side::Bot))
            starts.push_back({humain, bot});
    // Most matches have no undo: every start is first played straight.
    for (const Position& start : starts) {
        const Replay replay = replayMoves(start, moves, variant);
        if (!replay.refused && replay.positions.back() == last)
            return {start, {moves.begin(), moves.end()}, std::nullopt, true};
    }
    const bool mayHaveSwapped = plan == board::Plan::Griot || plan == board::Plan::BigBoss;
    long budget = kSearchBudget;
    for (const Position& start : starts) {
        StandingMoves standing(moves, variant, last, mayHaveSwapped, budget);
        if (standing.from(0, start)) return {start, standing.kept(), standing.swappedAfter(), true};
    }
    FoundStart best{starts.front(), {}, std::nullopt, false};
    std::size_t most = 0;
    for (const Position& start : starts) {
        const Replay replay = replayMoves(start, moves, variant);
        const std::size_t legal = replay.positions.size() - 1;
        if (legal > most) {
            most = legal;
            best.start = start;
        }
    }
    best.moves.assign(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(most));
    return best;
}

} // namespace semailles::history
