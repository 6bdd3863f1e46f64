#pragma once

#include "match/model/match_board.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// The board model drawn: each count on the label of its hole, and a quiet mark behind the name of the side to
// move, which stays while the turn lasts (the turn's message shows only for a moment).
class HoleLabels final : public BoardView {
public:
    void bind(platform::Engine& engine) { engine_ = &engine; }
    void showCount(board::Side side, board::HoleCoord hole, int count) override;

    void showToMove(board::Side side) override;

private:
    platform::Engine* engine_ = nullptr;
};

} // namespace semailles::match
