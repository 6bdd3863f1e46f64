/*
 * Runs an endless routine that carries a single piece round the sixteen holes of the bottom side.
 * Each pass lowers the count of the hole being left, flies the piece along a bent path, waits for
 * it, then raises the count where it landed. The counts and their labels change through one
 * helper, so the counts' total is one short while the piece is in the air.
 */
#include "app/game/demo_sowing.h"

#include "app/game/demo_board_scene.h"
#include "app/game/terminal/hole_names.h"
#include "frontend/audio/audio_clip_names.h"
#include "frontend/audio/audio_flags.h"
#include "frontend/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

namespace semailles::app {

using namespace platform;

namespace {

// The bottom side's track: (0,7) .. (0,0), then (1,0) .. (1,7).
std::pair<int, int> nextHole(int row, int column) {
    // The two ends join up: (0,0) leads to (1,0) and (1,7) back to (0,7), so sixteen steps come
    // back to the start.
    if (row == 0) return column > 0 ? std::pair{0, column - 1} : std::pair{1, 0};
    return column < 7 ? std::pair{1, column + 1} : std::pair{0, 7};
}

} // namespace

void DemoSowing::start() { startRoutine(travel()); }

Routine DemoSowing::travel() {
    int row = 0, column = 7;
    // PionVolant must already stand under this object when the routine runs, as it is dereferenced
    // at once.
    auto& seed = *gameObject().findDescendant("PionVolant");
    auto& sound = gameObject().getComponent<frontend::AudioSource>() ? *gameObject().getComponent<frontend::AudioSource>()
                                                                       : gameObject().addComponent<frontend::AudioSource>();
    auto setCount = [this](int r, int c, int delta) {
        counts[r][c] += delta;
        if (auto* label = engine().find(countLabelName(true, r, c)))
            label->getComponent<Text>()->text = "<b>" + std::to_string(counts[r][c]) + "</b>";
    };
    for (;;) {
        auto [toRow, toColumn] = nextHole(row, column);
        Vec3 from = demoHolePosition(true, row, column), to = demoHolePosition(true, toRow, toColumn);
        Vec3 pivot = lerp(from, to, 0.5f) + Vec3{0, -40, 0};
        setCount(row, column, -1);
        engine().tweens().movePath(seed, {pivot, to}, 0.6);
        // As long as the tween above, so that the count rises on landing: change both together.
        co_await seconds(0.6);
        setCount(toRow, toColumn, 1);
        if (state<frontend::AudioFlags>().isEffetIsDesabled) sound.playOneShot(frontend::clips::sonpion);
        row = toRow;
        column = toColumn;
        co_await seconds(0.9);
    }
}

} // namespace semailles::app
