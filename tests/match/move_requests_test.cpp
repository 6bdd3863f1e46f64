// The one place a move request is judged, and the board model a move's steps are applied to.
#include "board/layouts.h"
#include "board/live_move.h"
#include "match/model/match_board.h"
#include "match/model/move_requests.h"

#include <gtest/gtest.h>

namespace semailles::match {
namespace {

using board::HalfBoard;
using board::Side;

// One call to judge: over and underWay are passed straight in, toMove is set on the board, and
// expected is the verdict.
struct Judgement {
    const char* what;
    bool over;
    bool underWay;
    Side toMove;
    MoveRequest request;
    Refusal expected;
    friend void PrintTo(const Judgement& j, std::ostream* os) { *os << j.what; }
};

class Judging : public ::testing::TestWithParam<Judgement> {};

// The board has two seeds in (0,0) and one in (0,1). The other holes are left untouched, so (1,5)
// stands for an empty one.
TEST_P(Judging, EachRequestGetsOneVerdict) {
    const Judgement& j = GetParam();
    MatchBoard board;
    board.set(Side::Humain, {0, 0}, 2);
    board.set(Side::Humain, {0, 1}, 1);
    board.setToMove(j.toMove);
    EXPECT_EQ(judge(board, j.over, j.underWay, j.request), j.expected);
}

// Each refused row breaks a single condition, so these cases do not fix which refusal wins when
// several apply.
INSTANTIATE_TEST_SUITE_P(Cases, Judging,
    ::testing::Values(
        Judgement{"played", false, false, Side::Humain, {Side::Humain, {0, 0}, MoveSource::Touch}, Refusal::None},
        Judgement{"one seed", false, false, Side::Humain, {Side::Humain, {0, 1}, MoveSource::Touch}, Refusal::TooFewSeeds},
        Judgement{"empty", false, false, Side::Humain, {Side::Humain, {1, 5}, MoveSource::Script}, Refusal::TooFewSeeds},
        Judgement{"other side", false, false, Side::Bot, {Side::Humain, {0, 0}, MoveSource::Touch}, Refusal::NotYourTurn},
        Judgement{"under way", false, true, Side::Humain, {Side::Humain, {0, 0}, MoveSource::Computer}, Refusal::MoveUnderWay},
        Judgement{"over", true, false, Side::Humain, {Side::Humain, {0, 0}, MoveSource::Room}, Refusal::MatchOver}));

// setToMove is not called here, so neither side has the turn. The holes are empty as well, which
// shows that the turn is judged before the seed count.
TEST(MatchBoard, NobodyMovesBeforeTheFirstMoverIsDrawn) {
    MatchBoard board;
    EXPECT_EQ(judge(board, false, false, {Side::Humain, {0, 0}, MoveSource::Touch}), Refusal::NotYourTurn);
    EXPECT_EQ(judge(board, false, false, {Side::Bot, {0, 0}, MoveSource::Computer}), Refusal::NotYourTurn);
}

// Counts what the view is told, to check it hears of every change and of nothing else.
struct CountingView final : BoardView {
    // Indexed by side, then by row * kColumns + column: with eight columns, (1,7) is at 15.
    std::array<std::array<int, board::kHoles>, 2> shown{};
    int calls = 0;
    void showToMove(Side) override {}
    void showCount(Side side, board::HoleCoord h, int count) override {
        shown[static_cast<int>(side)][h.row * board::kColumns + h.column] = count;
        ++calls;
    }
};

// Plays one move on the rules' LiveMove and applies its steps to the model, comparing boards, view
// and seeds after each step.
TEST(MatchBoard, EveryStepOfAMoveKeepsTheViewAndTheSeedsOnTheRulesBoards) {
    const HalfBoard mover = board::fixedLayout(board::Layout::Base, Side::Humain);
    const HalfBoard opponent = board::fixedLayout(board::Layout::Base, Side::Bot);
    MatchBoard model;
    CountingView view;
    // Attached before the holes are filled, so that the view also hears the starting counts.
    model.attachView(&view);
    std::array<platform::GameObject*, 64> seeds{};
    for (std::size_t i = 0; i < seeds.size(); ++i) seeds[i] = reinterpret_cast<platform::GameObject*>(i + 1);
    std::size_t next = 0;
    for (Side side : {Side::Humain, Side::Bot})
        for (int s = 0; s < board::kHoles; ++s) {
            const board::HoleCoord h = board::holeAtScan(s);
            const int n = (side == Side::Humain ? mover : opponent)[h];
            // set gives the hole its count; the seed objects are a separate list, filled to the
            // same number just below.
            model.set(side, h, n);
            for (int k = 0; k < n; ++k) model.seeds(side, h).push_back(seeds[next++]);
        }

    board::LiveMove move(mover, opponent, board::Mode::NdiriNaMo);
    ASSERT_TRUE(move.start({1, 7}));
    // The loop has no condition of its own: it leaves at the End step, after that step has been
    // checked too.
    for (board::Step step = move.next();; step = move.next()) {
        const int before = view.calls;
        // next() has already advanced the LiveMove, so the model must catch up here before the
        // boards are compared.
        model.apply(Side::Humain, move, step);
        ASSERT_EQ(model.half(Side::Humain), move.mover());
        ASSERT_EQ(model.half(Side::Bot), move.opponent());
        // A seed is either in a hole or in the hand, so both together must stay at 64 through the
        // whole move.
        std::size_t held = model.hand().size();
        for (Side side : {Side::Humain, Side::Bot})
            for (int s = 0; s < board::kHoles; ++s) {
                const board::HoleCoord h = board::holeAtScan(s);
                ASSERT_EQ(model.seeds(side, h).size(), static_cast<std::size_t>(model.count(side, h)));
                ASSERT_EQ(view.shown[static_cast<int>(side)][h.row * board::kColumns + h.column], model.count(side, h));
                held += model.seeds(side, h).size();
            }
        ASSERT_EQ(held, 64u);
        // These two steps change no count, so the view must not be called for them.
        if (step.kind == board::StepKind::Capture || step.kind == board::StepKind::End) {
            EXPECT_EQ(view.calls, before);
        }
        if (step.kind == board::StepKind::End) break;
    }
    // The 64 seeds must all be back in holes once the move has ended.
    EXPECT_TRUE(model.hand().empty());
}

} // namespace
} // namespace semailles::match
