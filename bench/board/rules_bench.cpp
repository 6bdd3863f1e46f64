/*
 * Compares the cost of one move done three ways: simulated by IAnormale, applied by playMove and
 * stepped through LiveMove. Each benchmark builds the same table of positions before its timed
 * loop and cycles through it, so the three rates in moves per second can be set side by side.
 */
#include "board/layouts.h"
#include "board/live_move.h"
#include "board/rules.h"
#include "board/simulate.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace semailles::board;

struct Position {
    HalfBoard mover, opponent;
    HoleCoord hole;
};

// Random positions of 64 seeds, each with one playable hole.
std::vector<Position> positions() {
    // The fixed seed gives the same table in every benchmark and every run.
    std::mt19937 rng(42);
    std::vector<Position> out;
    // A power of two, so that & 4095 wraps the benchmarks' index: 4096 becomes 0. Change the size
    // and the masks together.
    while (out.size() < 4096) {
        Position p;
        // From 8 to 56 seeds go to the mover, the rest to the opponent.
        const int mine = 8 + static_cast<int>(rng() % 49);
        for (int k = 0; k < 64; ++k) (k < mine ? p.mover : p.opponent).onTrack(static_cast<int>(rng() % 16))++;
        p.hole = holeAtScan(static_cast<int>(rng() % 16));
        if (p.mover[p.hole] >= 2) out.push_back(p);
    }
    return out;
}

void BM_IAnormale(benchmark::State& state) {
    const auto all = positions();
    std::size_t i = 0;
    for (auto _ : state) {
        Position p = all[i++ & 4095];
        int counter = 0;
        benchmark::DoNotOptimize(IAnormale::simulate(p.mover, p.opponent, p.hole, Mode::NdiriNaMo, counter));
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IAnormale);

void BM_PlayMove(benchmark::State& state) {
    const auto all = positions();
    std::size_t i = 0;
    for (auto _ : state) {
        // A copy, because playMove changes both boards and this entry comes round again.
        Position p = all[i++ & 4095];
        benchmark::DoNotOptimize(playMove(p.mover, p.opponent, p.hole, Mode::NdiriNaMo));
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayMove);

void BM_LiveMoveStepped(benchmark::State& state) {
    const auto all = positions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = all[i++ & 4095];
        LiveMove live(p.mover, p.opponent, Mode::NdiriNaMo);
        live.start(p.hole);
        benchmark::DoNotOptimize(live.finish());
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveMoveStepped);

} // namespace

BENCHMARK_MAIN();
