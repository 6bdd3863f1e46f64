// Whole classic matches in the real match scene, headless on virtual time: what --selfplay runs.
#include "app/game/selfplay.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void BM_SelfplayMatches(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    std::uint32_t rngSeed = 1;
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(semailles::app::runSelfplay(matches, rngSeed++, out));
    }
    state.SetItemsProcessed(state.iterations() * matches);
    state.SetLabel("items/s = matches per second");
}
BENCHMARK(BM_SelfplayMatches)->Arg(6)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
