// One animated move from the touch to the next turn's announcement: the step machine, the board model, seed
// flights and every frame of virtual time the move's waits take.
#include "match/scene/jeu_scene.h"
#include "platform/headless/headless_driver.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AnimatedMove(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        semailles::platform::HeadlessDriver driver;
        semailles::match::registerJeuScene(driver.engine());
        driver.random().queueInt(0);
        driver.random().queueInt(0); // the player starts
        if (!driver.loadScene(semailles::match::kSceneJeu)) {
            state.SkipWithError("the match scene did not load");
            return;
        }
        driver.advance(6); // past the seeds' flights and the first message
        state.ResumeTiming();
        // "TrouH13" holds four seeds in the base layout: a sowing that ends in a relay and a capture.
        driver.press("TrouH13V");
        if (!driver.advanceUntil([&] { return driver.visible("PanelTour"); }, 120)) {
            state.SkipWithError("the move did not end");
            return;
        }
    }
}
BENCHMARK(BM_AnimatedMove)->Unit(benchmark::kMicrosecond);

} // namespace
