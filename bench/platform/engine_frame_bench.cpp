/*
 * Measures one engine frame with many components, coroutines and tweens alive at once. The scene
 * is built and run for one frame before timing starts; after that each iteration advances virtual
 * time by a sixtieth of a second, which drives the label changes, the pulsing images and the
 * moving objects together.
 */
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/headless/headless_driver.h"

#include <benchmark/benchmark.h>

using namespace semailles::platform;

namespace {

// A component that does a little work every frame, like a label showing a count.
struct Ticker : Component {
    int frames = 0;
    Text* label = nullptr;
    void awake() override { label = gameObject().getComponent<Text>(); }
    void update() override {
        // The text changes on every 30th frame only, so most updates just count.
        if (label && ++frames % 30 == 0) label->text = "<b>" + std::to_string(frames) + "</b>";
    }
};

Routine pulse(Image& image) {
    for (;;) {
        co_await seconds(0.25);
        image.color.a = image.color.a > 0.5f ? 0.4f : 1.0f;
    }
}

// One frame of a busy match screen: 500 objects in 50 panels, 100 routines, 50 tweens.
void BM_EngineFrame(benchmark::State& state) {
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    std::vector<GameObject*> movers;
    for (int p = 0; p < 50; ++p) {
        auto& panel = engine.createObject("panel" + std::to_string(p));
        for (int i = 0; i < 9; ++i) {
            auto& o = panel.createChild("item" + std::to_string(i));
            o.transform.size = {40, 40};
            o.addComponent<Image>();
            o.addComponent<Text>("0");
            o.addComponent<Ticker>();
            if (i == 0) movers.push_back(&o);
        }
    }
    // Holds 450 images, nine in each of 50 panels; the loop below needs at least 100.
    std::vector<Image*> images = engine.findComponents<Image>();
    for (int r = 0; r < 100; ++r) {
        Image* image = images[static_cast<std::size_t>(r)];
        image->gameObject().getComponent<Ticker>()->startRoutine(pulse(*image));
    }
    auto restartTweens = [&] {
        // The path ends at the origin after 10 seconds, about 600 frames, so the tweens run out
        // during long runs and are started again.
        for (GameObject* o : movers)
            engine.tweens().movePath(*o, {{100, 0, 0}, {200, 100, 0}, {0, 0, 0}}, 10.0).setEase(Ease::InOutQuad);
    };
    restartTweens();
    driver.frames(1);
    for (auto _ : state) {
        engine.frame(16'667);
        if (engine.tweens().count() == 0) restartTweens(); // keep 50 tweens running
    }
    // Written by hand: 50 panels and 450 items. Update it with the loops above.
    state.counters["objects"] = 500;
    state.counters["routines"] = static_cast<double>(engine.routines().count());
    state.counters["tweens"] = static_cast<double>(engine.tweens().count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
