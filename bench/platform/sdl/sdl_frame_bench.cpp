// What a frame of the window costs while something moves: one engine frame of a demo screen
// and its drawing into a 1280 x 720 picture in software (the worst case: no GPU).
#include "app/game/demo_board_scene.h"
#include "app/game/demo_controls_scene.h"
#include "app/game/hint_autoplay.h"
#include "frontend/menus/menu_scenes.h"
#include "frontend/menus/scene_names.h"
#include "match/scene/jeu_scene.h"
#include "platform/audio/synth/clip_catalog.h"
#include "platform/headless/headless_driver.h"
#include "platform/sdl/camera_fitter.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/scene_fingerprint.h"

#include <benchmark/benchmark.h>

#include <functional>

using namespace semailles;
using namespace semailles::platform;

namespace {

// Each iteration: one frame, its picture drawn (the still part kept in a texture, as the window
// does, when `stillLayer`), then `afterFrame`.
void frameAndDraw(benchmark::State& state, HeadlessDriver& driver, const std::function<void()>& afterFrame,
                  bool stillLayer = false) {
    std::string error;
    sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, sdl::canvasWidth, sdl::canvasHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    auto painter = sdl::CanvasPainter::create(SEMAILLES_PICTURES, error);
    if (!painter) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (stillLayer) painter->keepStillLayer();
    for (auto _ : state) {
        driver.frames(1);
        painter->paint(renderer.get(), driver.engine(), {});
        SDL_RenderPresent(renderer.get());
        afterFrame();
    }
}

void drawScene(benchmark::State& state, const char* scene) {
    HeadlessDriver driver;
    app::registerDemoBoardScene(driver.engine());
    app::registerDemoControlsScene(driver.engine());
    frontend::registerMenuScenes(driver.engine());
    driver.loadScene(scene);
    frameAndDraw(state, driver, [] {});
}

void BM_FrameDemoBoard(benchmark::State& state) {
    drawScene(state, app::demoBoardSceneName);
}
void BM_FrameDemoControls(benchmark::State& state) {
    drawScene(state, app::demoControlsSceneName);
}
void BM_FrameMainMenu(benchmark::State& state) {
    drawScene(state, frontend::kSceneMainMenu);
}

// A frame of the match while seeds fly: the hint plays the bottom side and the computer the
// top, so nearly every frame is part of a sowing or a capture; a new match follows the last.
// Drawn whole (argument 0) or over the kept still layer, as the window draws it (1).
void BM_FrameJeuDuringPlay(benchmark::State& state) {
    HeadlessDriver driver;
    match::registerJeuScene(driver.engine());
    app::startHintAutoplay(driver.engine());
    if (!driver.loadScene(match::kSceneJeu)) {
        state.SkipWithError("the match scene did not load");
        return;
    }
    driver.advance(6); // past the first seeds' flights and the first message
    frameAndDraw(
        state, driver, [&driver] {
            if (driver.visible("PanelRejouer")) driver.press("BoutonOuiRejouer");
        },
        state.range(0) == 1);
}

// The check the window makes every frame to know whether anything moved.
void BM_SceneFingerprintDemoBoard(benchmark::State& state) {
    HeadlessDriver driver;
    app::registerDemoBoardScene(driver.engine());
    driver.loadScene(app::demoBoardSceneName);
    for (auto _ : state)
        benchmark::DoNotOptimize(sdl::sceneFingerprint(driver.engine()));
}

// Making a tune happens the first time it plays.
void BM_SynthesizeMatchTune(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(synth::synthesizeClip("jeu1"));
}

// The effects are all made when the sound output opens.
void BM_SynthesizeAllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (auto name : synth::effectClipNames())
            benchmark::DoNotOptimize(synth::synthesizeClip(name));
}

} // namespace

BENCHMARK(BM_FrameDemoBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDemoControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameJeuDuringPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFingerprintDemoBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SynthesizeMatchTune)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeAllEffects)->Unit(benchmark::kMillisecond);
