#pragma once

#include "board/half_board.h"
#include "board/hole.h"
#include "board/live_move.h"
#include "board/side.h"

#include <array>
#include <deque>
#include <optional>

namespace semailles::platform {
class GameObject;
}

namespace semailles::match {

// What shows the board: told of every hole whose count changes.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual void showCount(board::Side side, board::HoleCoord hole, int count) = 0;
    // The side to move has changed.
    virtual void showToMove(board::Side side) = 0;
};

// The one board of a match: both half-boards, whose move it is, and the objects of the seeds lying in each hole or in
// the mover's hand. Counts change only here, and the view is told of each change, so what the holes show is
// always what the rules hold.
class MatchBoard {
public:
    using Seeds = std::deque<platform::GameObject*>;

    void attachView(BoardView* view) { view_ = view; }

    const board::HalfBoard& half(board::Side side) const { return halves_[index(side)]; }
    int count(board::Side side, board::HoleCoord hole) const { return half(side)[hole]; }
    int total(board::Side side) const { return half(side).total(); }
    void set(board::Side side, board::HoleCoord hole, int count);

    // Whose move it is; nobody's until the first mover is drawn.
    std::optional<board::Side> toMove() const { return toMove_; }
    bool isToMove(board::Side side) const { return toMove_ == side; }
    void setToMove(board::Side side);

    const Seeds& seeds(board::Side side, board::HoleCoord hole) const { return seeds_[slot(side, hole)]; }
    Seeds& seeds(board::Side side, board::HoleCoord hole) { return seeds_[slot(side, hole)]; }
    const Seeds& hand() const { return hand_; }
    // Every seed object of the holes and the hand, handed back to the caller; all counts 0.
    Seeds takeAllSeeds();

    // A step of the rules, already applied to `move`'s boards: the counts follow them and the one seed object the
    // step carries changes place. Returns that seed, to be flown, or nullptr when the step carries none.
    platform::GameObject* apply(board::Side mover, const board::LiveMove& move, const board::Step& step);

private:
    static constexpr int index(board::Side side) { return static_cast<int>(side); }
    static constexpr int slot(board::Side side, board::HoleCoord h) {
        return index(side) * board::kHoles + h.row * board::kColumns + h.column;
    }
    void follow(board::Side side, const board::HalfBoard& half);
    platform::GameObject* moveFirst(Seeds& from, Seeds& to);

    std::array<board::HalfBoard, 2> halves_{};
    std::array<Seeds, 2 * board::kHoles> seeds_{};
    Seeds hand_;
    std::optional<board::Side> toMove_;
    BoardView* view_ = nullptr;
};

} // namespace semailles::match
