/*
 * Compares the cost of playing one move in three ways: the simulation of IAnormale, playMove, and
 * a LiveMove started and then finished. All three go round the same 4096 random positions, built
 * before the timed loop, so their moves per second can be set side by side. Two fixed positions
 * then time playMove on very long chains.
 */
#include "board/layouts.h"
#include "board/live_move.h"
#include "board/rules.h"
#include "board/simulate.h"

#include <benchmark/benchmark.h>

#include <array>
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
    // The seed is fixed and the numbers are reduced with % rather than by a library distribution,
    // whose results may differ between implementations, so the positions are the same from run to
    // run.
    std::mt19937 rng(42);
    std::vector<Position> out;
    while (out.size() < 4096) {
        Position p;
        // The mover gets 8 to 56 seeds and the opponent the rest of the 64: with 20 for the mover,
        // k = 0 to 19 go to its grid and the other 44 across.
        const int mine = 8 + static_cast<int>(rng() % 49);
        for (int k = 0; k < 64; ++k) (k < mine ? p.mover : p.opponent).onTrack(static_cast<int>(rng() % 16))++;
        p.hole = holeAtScan(static_cast<int>(rng() % 16));
        // A hole with fewer than 2 seeds rejects the whole position, and the loop draws again
        // until the list is full.
        if (p.mover[p.hole] >= 2) out.push_back(p);
    }
    return out;
}

void BM_IAnormale(benchmark::State& state) {
    const auto all = positions();
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask works because the list holds 4096 positions, a power of two: index 4096 comes
        // back to 0. Change both numbers together. The position is copied so that the move leaves
        // the list intact for the next round.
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
        // No copy here, unlike above: the list is const, so the live move is built from the
        // position without changing it.
        const Position& p = all[i++ & 4095];
        LiveMove live(p.mover, p.opponent, Mode::NdiriNaMo);
        live.start(p.hole);
        benchmark::DoNotOptimize(live.finish());
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveMoveStepped);

// The two kinds of chain that reach the relay bound: one that ends after 2845 relays, and one whose loop
// is hundreds of millions of relays long, followed ahead to the look-ahead's end and taken as endless.
void BM_ChainPastTheBound(benchmark::State& state, Mode mode, HoleCoord hole, std::array<HalfBoard::Count, 16> mover,
                          std::array<HalfBoard::Count, 16> opponent) {
    for (auto _ : state) {
        // Built again in each iteration, because playMove changes both grids and a second move
        // would start from another position.
        HalfBoard a = HalfBoard::fromScan(mover), b = HalfBoard::fromScan(opponent);
        benchmark::DoNotOptimize(playMove(a, b, hole, mode));
    }
}
// Like the random positions, this one has 64 seeds in all: 34 for the mover and 30 for the
// opponent.
BENCHMARK_CAPTURE(BM_ChainPastTheBound, Finite2845, Mode::Avion, HoleCoord{0, 0},
                  {6, 1, 2, 0, 4, 7, 1, 4, 0, 1, 0, 1, 2, 3, 0, 2}, {0, 0, 3, 0, 4, 2, 0, 0, 16, 0, 0, 4, 0, 0, 0, 1})
    ->Unit(benchmark::kMicrosecond);
// Here the 64 seeds are split 60 to 4.
BENCHMARK_CAPTURE(BM_ChainPastTheBound, LongLoop, Mode::Avion, HoleCoord{1, 4},
                  {1, 6, 5, 6, 3, 2, 1, 4, 2, 1, 2, 4, 5, 7, 2, 9}, {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
