#pragma once

#include "match/model/match_board.h"
#include "match/model/side_registry.h"
#include "match/model/un_trou.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::match {

// The board model drawn: each count on the label of its hole.
class HoleLabels final : public BoardView {
public:
    void bind(platform::Engine& engine) { engine_ = &engine; }
    void showCount(board::Side side, board::HoleCoord hole, int count) override {
        if (!engine_) return;
        if (UnTrou* trou = registry(*engine_, side).trou(hole)) trou->afficher(count);
    }

private:
    platform::Engine* engine_ = nullptr;
};

} // namespace semailles::match
