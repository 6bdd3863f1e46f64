/*
 * Times the computer players' searches with Google Benchmark. positions supplies fixed layouts and
 * some midgame boards, and the registration at the end gives each of them two moromax runs, one
 * defenseDeFer run and one master run. Another benchmark plays whole games between two moromax
 * depths. Where search statistics are passed, they are gathered over all iterations and turned
 * into counters after the timed loop.
 */
#include "ai/pickers.h"
#include "ai/search.h"
#include "board/end_of_game.h"
#include "board/layouts.h"
#include "board/rules.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace semailles;
using board::HalfBoard;
using board::Layout;
using board::Mode;
using board::Side;

// The searches receive bot as the grid of the side to move and humain as the one facing it.
struct Named {
    std::string name;
    HalfBoard bot, humain;
};

// Positions reached by both sides playing the very easy pick for a number of moves from a layout.
Named midGame(Layout layout, int moves) {
    HalfBoard bot = board::fixedLayout(layout, Side::Bot);
    HalfBoard humain = board::fixedLayout(layout, Side::Humain);
    // humain moves first, and play stops early once either side has lost. With 11 moves and no
    // early end, humain plays 6 (k = 0, 2, ... 10) and bot 5.
    for (int k = 0; k < moves && !board::aijePerdu(bot) && !board::aijePerdu(humain); ++k) {
        if (k % 2 == 0)
            board::playMove(humain, bot, ai::iaTresFacile(humain), Mode::NdiriNaMo);
        else
            board::playMove(bot, humain, ai::iaTresFacile(bot), Mode::NdiriNaMo);
    }
    // The name holds the number of moves asked for, not the layout, so two midgame positions need
    // different numbers to keep their benchmarks apart.
    return {"midgame_" + std::to_string(moves), bot, humain};
}

std::vector<Named> positions() {
    std::vector<Named> out;
    const std::pair<Layout, const char*> fixed[] = {
        {Layout::Base, "Base"},         {Layout::L118, "118"},         {Layout::L28, "28"},
        {Layout::General, "General"},   {Layout::Marchand, "Marchand"}, {Layout::BigBoss, "BigBoss"},
        {Layout::Challenge4, "Challenge4"},
    };
    for (const auto& [layout, name] : fixed)
        out.push_back({name, board::fixedLayout(layout, Side::Bot), board::fixedLayout(layout, Side::Humain)});
    out.push_back(midGame(Layout::Base, 6));
    out.push_back(midGame(Layout::Base, 11));
    out.push_back(midGame(Layout::L28, 9));
    return out;
}

void search(benchmark::State& state, const Named& p, int depth) {
    ai::SearchStats stats;
    for (auto _ : state) {
        int counter = 0;
        benchmark::DoNotOptimize(ai::moromax(p.bot, p.humain, depth, Side::Bot, Mode::NdiriNaMo, counter, &stats));
    }
    // stats covers all iterations, hence the division: 5000 simulations over 10 iterations show as
    // 500 a search. The rate below needs none, since kIsRate divides by the measured time.
    state.counters["simulated/search"] =
        static_cast<double>(stats.simulations) / static_cast<double>(state.iterations());
    state.counters["simulated/s"] = benchmark::Counter(static_cast<double>(stats.simulations), benchmark::Counter::kIsRate);
}

void defense(benchmark::State& state, const Named& p, int depth) {
    ai::SearchStats stats;
    for (auto _ : state) benchmark::DoNotOptimize(ai::defenseDeFer(p.bot, p.humain, depth, Side::Bot, Mode::Avion, &stats));
    state.counters["simulated/s"] = benchmark::Counter(static_cast<double>(stats.simulations), benchmark::Counter::kIsRate);
}

// Master's move, chosen on the main thread as the levels' are.
struct FirstDraw final : board::Draw {
    // Always the lowest value, so a draw made while choosing the move gives the same result in
    // each iteration and the timings stay comparable.
    int range(int minInclusive, int) override { return minInclusive; }
};

void master(benchmark::State& state, const Named& p) {
    FirstDraw draw;
    for (auto _ : state) benchmark::DoNotOptimize(ai::playIaMaitre(p.bot, p.humain, Mode::NdiriNaMo, draw));
}

// moromax at depth 6 against moromax at depth 4 from Base until a side loses (at most 300 moves).
void BM_ComputerAgainstComputer(benchmark::State& state) {
    ai::SearchStats stats;
    int moves = 0;
    for (auto _ : state) {
        HalfBoard bot = board::fixedLayout(Layout::Base, Side::Bot);
        HalfBoard humain = board::fixedLayout(Layout::Base, Side::Humain);
        int counter = 0;
        moves = 0;
        // An even move belongs to humain at depth 4, an odd one to bot at depth 6. The loser is
        // looked for before each move, so no search starts on a finished game.
        for (; moves < 300 && !board::classicLoser(humain, bot); ++moves) {
            const bool botMoves = moves % 2 == 1;
            HalfBoard& mover = botMoves ? bot : humain;
            HalfBoard& other = botMoves ? humain : bot;
            // Side::Bot is passed for both players: the grid given first is the one that tells who
            // moves.
            const auto r = ai::moromax(mover, other, botMoves ? 6 : 4, Side::Bot, Mode::NdiriNaMo, counter, &stats);
            board::HoleCoord hole = r.hole();
            // The search's hole may not be playable; the very easy pick then replaces it so that
            // the game can go on.
            if (!board::isPlayable(mover, hole)) hole = ai::iaTresFacile(mover);
            board::playMove(mover, other, hole, Mode::NdiriNaMo);
        }
    }
    // moves restarts at 0 in each iteration, so this is the length of the last game, not a sum.
    state.counters["moves/game"] = moves;
    state.counters["simulated/s"] = benchmark::Counter(static_cast<double>(stats.simulations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputerAgainstComputer)->Unit(benchmark::kMillisecond);

// Initialising this constant registers the benchmarks before main runs them. The lambdas copy p
// because the list of positions is gone once this loop ends, long before they are called.
const bool registered = [] {
    for (const Named& p : positions()) {
        for (int depth : {4, 6})
            benchmark::RegisterBenchmark(("moromax/" + p.name + "/depth" + std::to_string(depth)).c_str(),
                                         [p, depth](benchmark::State& s) { search(s, p, depth); })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("defenseDeFer/" + p.name + "/depth4").c_str(),
                                     [p](benchmark::State& s) { defense(s, p, 4); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("master/" + p.name).c_str(), [p](benchmark::State& s) { master(s, p); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
