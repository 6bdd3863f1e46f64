// One frame of the match scene while the player thinks: what every virtual second costs sixty times.
#include "match/scene/jeu_scene.h"
#include "platform/headless/headless_driver.h"

#include <benchmark/benchmark.h>

namespace {

void BM_JeuSceneFrame(benchmark::State& state) {
    semailles::platform::HeadlessDriver driver;
    semailles::match::registerJeuScene(driver.engine());
    driver.random().queueInt(0);
    driver.random().queueInt(0); // the player starts, so nothing moves
    if (!driver.loadScene(semailles::match::kSceneJeu)) {
        state.SkipWithError("the match scene did not load");
        return;
    }
    driver.advance(6); // past the seeds' flights and the first message
    for (auto _ : state) driver.frames(1);
}
BENCHMARK(BM_JeuSceneFrame);

} // namespace
