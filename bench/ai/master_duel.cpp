// Master against each level and story boss: whole matches on count grids by the live rules,
// Master taking each side in turn and each side starting in turn, over the layouts and both variants.
// A boss plays his own picker on his own layout (the General in his duel over the stores); the story's
// clocks, swap and storm are not played. Each match opens with two moves drawn at random, one a side, among
// those that do not lose at once, so that the matches between the same two pickers differ.
//
//   bench_master_duel [MATCHES_PER_OPPONENT]
#include "self_play.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace semailles;
using board::HalfBoard;
using board::Layout;
using board::Mode;
using board::Side;

struct Opponent {
    bench::Picker picker;
    std::vector<ai::Boards> starts; // humain, bot
    ai::EndRule rule = ai::EndRule::Classic;
};

ai::Boards laid(Layout layout) {
    return {board::fixedLayout(layout, Side::Humain), board::fixedLayout(layout, Side::Bot)};
}

bench::Picker boss(const char* name, int depth) {
    return {name, [depth](const HalfBoard& mine, const HalfBoard& theirs, Mode m, ai::EndRule, board::Draw& draw) {
                int counter = 0;
                return ai::jouableOuFacile(ai::moromax(mine, theirs, depth, Side::Bot, m, counter).hole(), mine, draw);
            }};
}

} // namespace

int main(int argc, char** argv) {
    const int perOpponent = argc > 1 ? std::atoi(argv[1]) : 320;
    std::vector<ai::Boards> classic = {laid(Layout::Base), laid(Layout::L118), laid(Layout::L28)};
    for (int n = 1; n <= 5; ++n) classic.push_back({board::randomLayout(n), board::randomLayout(n)});
    std::vector<Opponent> opponents;
    for (const bench::Picker& level : bench::levelPickers()) opponents.push_back({level, classic});
    opponents.push_back({{"the General (defenseDeFer 4, his duel)",
                          [](const HalfBoard& mine, const HalfBoard& theirs, Mode m, ai::EndRule, board::Draw& draw) {
                              return ai::playIaDuGeneral(mine, theirs, m, draw).hole;
                          }},
                         {laid(Layout::General)},
                         ai::EndRule::GeneralDuel});
    opponents.push_back({boss("the Griot (moromax 4)", 4), {laid(Layout::Griot)}});
    opponents.push_back({boss("the Marchand (moromax 6)", 6), {laid(Layout::Marchand)}});
    opponents.push_back({boss("the BigBoss (moromax 6)", 6), {laid(Layout::BigBoss)}});

    const bench::Picker master = bench::masterPicker();
    bench::SeededDraw draw(31);
    std::printf("Master: depth up to %d, at most %llu positions a move; %d matches against each, two random "
                "opening moves\n",
                ai::kMasterBudget.depth, static_cast<unsigned long long>(ai::kMasterBudget.nodes), perOpponent);
    const auto begin = std::chrono::steady_clock::now();
    for (const Opponent& opponent : opponents) {
        int won = 0, lost = 0, unfinished = 0, moves = 0;
        for (int i = 0; i < perOpponent; ++i) {
            const Side masterSide = i % 2 ? Side::Bot : Side::Humain;
            const Side first = (i / 2) % 2 ? Side::Bot : Side::Humain;
            const Mode mode = (i / 4) % 2 ? Mode::Avion : Mode::NdiriNaMo;
            const ai::Boards& start = opponent.starts[static_cast<std::size_t>(i / 8) % opponent.starts.size()];
            const bench::Picker& humain = masterSide == Side::Humain ? master : opponent.picker;
            const bench::Picker& bot = masterSide == Side::Bot ? master : opponent.picker;
            const bench::PlayedMatch match = bench::playMatch(start, first, mode, opponent.rule, humain, bot, draw, 300, 2);
            moves += static_cast<int>(match.moves.size());
            if (!match.loser)
                ++unfinished;
            else if (*match.loser == masterSide)
                ++lost;
            else
                ++won;
        }
        std::printf("against %-40s won %3d, lost %3d, unfinished %d of %d: %.1f%% won (%.0f moves a match)\n",
                    opponent.picker.name.c_str(), won, lost, unfinished, perOpponent,
                    100.0 * won / perOpponent, static_cast<double>(moves) / perOpponent);
        std::fflush(stdout);
    }
    std::printf("%.0f s in all\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
}
