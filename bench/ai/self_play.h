#pragma once

// Whole matches between two pickers, on count grids by the live rules, for the measurements of bench/.
#include "ai/engine.h"
#include "ai/pickers.h"
#include "board/draw.h"
#include "board/hole_names.h"
#include "board/layouts.h"
#include "board/rules.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace semailles::bench {

class SeededDraw : public board::Draw {
public:
    explicit SeededDraw(unsigned seed) : rng_(seed) {}
    int range(int low, int high) override {
        if (high <= low) return low;
        return low + static_cast<int>(rng_() % static_cast<unsigned>(high - low));
    }

private:
    std::mt19937 rng_;
};

// A picker chooses the hole of `mine` to play against `theirs`.
struct Picker {
    std::string name;
    std::function<board::HoleCoord(const board::HalfBoard& mine, const board::HalfBoard& theirs, board::Mode,
                                   ai::EndRule, board::Draw&)>
        pick;
};

inline std::vector<Picker> levelPickers() {
    using board::HalfBoard;
    using board::Mode;
    auto depth = [](int d) {
        return [d](const HalfBoard& mine, const HalfBoard& theirs, Mode m, ai::EndRule, board::Draw& draw) {
            int counter = 0;
            return ai::jouableOuFacile(ai::moromax(mine, theirs, d, board::Side::Bot, m, counter).hole(), mine, draw);
        };
    };
    return {
        {"level 1 (very easy pick)",
         [](const HalfBoard& mine, const HalfBoard&, Mode, ai::EndRule, board::Draw& draw) {
             return ai::playIaTresFacile(mine, draw).hole;
         }},
        {"levels 2-3 (easy pick)",
         [](const HalfBoard& mine, const HalfBoard&, Mode, ai::EndRule, board::Draw& draw) {
             return ai::playIaFacile(mine, draw).hole;
         }},
        {"level 4 (moromax 4)", depth(4)},
        {"level 5 (moromax 5)", depth(5)},
    };
}

inline Picker masterPicker(const ai::EngineBudget& budget = ai::kMasterBudget) {
    return {"Master", [budget](const board::HalfBoard& mine, const board::HalfBoard& theirs, board::Mode m,
                               ai::EndRule rule, board::Draw& draw) {
                return ai::playIaMaitre(mine, theirs, m, draw, rule, budget).hole;
            }};
}

struct PlayedMatch {
    ai::Boards start;
    board::Side first = board::Side::Humain;
    std::vector<board::NamedHole> moves;
    std::optional<board::Side> loser; // none: stopped at the move cap
};

// A playable hole of the mover drawn uniformly among those whose move does not lose the match at once (among
// all playable holes when each does); (0, 0) when none is playable.
inline board::HoleCoord anySafeHole(const ai::Boards& boards, board::Side mover, board::Mode mode, ai::EndRule rule,
                                    board::Draw& draw) {
    const int me = static_cast<int>(mover);
    std::vector<board::HoleCoord> playable, safe;
    for (int s = 0; s < board::kHoles; ++s) {
        const board::HoleCoord hole = board::holeAtScan(s);
        if (!board::isPlayable(boards[me], hole)) continue;
        playable.push_back(hole);
        ai::Boards after = boards;
        board::playMove(after[me], after[1 - me], hole, mode);
        if (ai::Engine::loser(after, rule) != mover) safe.push_back(hole);
    }
    const std::vector<board::HoleCoord>& from = safe.empty() ? playable : safe;
    if (from.empty()) return {0, 0};
    return from[static_cast<std::size_t>(draw.range(0, static_cast<int>(from.size())))];
}

// humain plays "humain", bot "bot"; each sees its own grid first. The first `opening` moves are drawn at
// random among those that do not lose at once, so that two matches between the same pickers from the same
// layout differ.
inline PlayedMatch playMatch(const ai::Boards& start, board::Side first, board::Mode mode, ai::EndRule rule,
                             const Picker& humain, const Picker& bot, board::Draw& draw, int maxMoves = 300,
                             int opening = 0) {
    PlayedMatch match{start, first, {}, std::nullopt};
    ai::Boards boards = start;
    board::Side side = first;
    while (static_cast<int>(match.moves.size()) < maxMoves) {
        const int me = static_cast<int>(side);
        const Picker& picker = side == board::Side::Humain ? humain : bot;
        const board::HoleCoord hole = static_cast<int>(match.moves.size()) < opening
                                          ? anySafeHole(boards, side, mode, rule, draw)
                                          : picker.pick(boards[me], boards[1 - me], mode, rule, draw);
        board::playMove(boards[me], boards[1 - me], hole, mode);
        match.moves.push_back({side, hole});
        if ((match.loser = ai::Engine::loser(boards, rule))) break;
        side = board::other(side);
    }
    return match;
}

} // namespace semailles::bench
