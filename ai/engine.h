#pragma once

#include "board/half_board.h"
#include "board/hole_names.h"
#include "board/mode.h"
#include "board/side.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace semailles::ai {

// How a match is won: the classic end (a side left without a playable hole, "humain" first when both are)
// or the General's duel over the (0, 0) stores, tested after every move as his match does.
enum class EndRule { Classic, GeneralDuel };

// Both half-boards, indexed by side ("humain" 0, "bot" 1).
using Boards = std::array<board::HalfBoard, 2>;

// A value is the seeds the side to move gains minus those the other side gains along the line, by the live
// rules. A line that ends the match is worth kEngineWin (plus the plies left, so that a sooner end counts
// more), against the side that lost.
inline constexpr int kEngineWin = 10000;
// Values at least this far from 0 are decided matches.
inline constexpr int kEngineDecided = kEngineWin / 2;

// What one look at a position may spend. The search deepens one ply at a time up to depth and keeps the
// deepest search it finished within the node and time budgets (0: no budget); depth 1 is always finished.
// Depths past kEngineMaxDepth are taken as it.
inline constexpr int kEngineMaxDepth = 60;
struct EngineBudget {
    int depth = 8;
    std::uint64_t nodes = 0;
    std::chrono::milliseconds time{0};
};

struct HoleValue {
    board::HoleCoord hole;
    int value = 0;
};

struct EngineAnalysis {
    // Every playable hole of the mover in scan order, each with its exact value at `depth`.
    std::vector<HoleValue> holes;
    board::HoleCoord best;              // the highest value; a tie goes to the earlier hole in scan order
    int value = 0;                      // best's
    int depth = 0;                      // the deepest search finished (0: the mover has no playable hole)
    std::vector<board::NamedHole> line; // the moves both sides are expected to play from here, best first
    std::uint64_t nodes = 0;            // positions looked at, over every depth
};

// A full-width search of both sides: alpha-beta over every playable hole of whichever side is to move,
// iterative deepening, a transposition table and the best move of the last look first, then captures.
// A pure function of its arguments: each look starts from an empty table.
class Engine {
public:
    Engine(board::Mode mode, EndRule rule);
    ~Engine();

    EngineAnalysis analyse(const Boards& boards, board::Side mover, const EngineBudget& budget);

    // The side that has lost in this position, by the end rule, just after a move; none while the match
    // goes on.
    static std::optional<board::Side> loser(const Boards& boards, EndRule rule);

private:
    struct Table;
    class Search;
    board::Mode mode_;
    EndRule rule_;
    std::unique_ptr<Table> table_;
};

} // namespace semailles::ai
