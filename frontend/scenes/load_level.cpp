#include "frontend/scenes/load_level.h"

#include "frontend/lang/lang.h"
#include "frontend/menus/addresses.h"
#include "frontend/menus/device.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace semailles::frontend {

void LoadLevel::awake() {
    if (loadingLabel) loadingLabel->text = Lang::Get(engine(), "game.chargement");
}

void LoadLevel::update() {
    if (active && loadingIndicator) {
        float& turn = loadingIndicator->gameObject().transform.rotation.z;
        turn = std::fmod(turn + incrementRotation, 360.0f);
    }
}

platform::Micros LoadLevel::updateDue() const {
    return active ? engine().realNow() : platform::kNever;
}

void LoadLevel::ChargementScene(const std::string& nom) {
    startRoutine(load(nom));
}

void LoadLevel::privatePolicy() {
    openWebPage(engine(), privacyPolicyAddress());
}

platform::Routine LoadLevel::load(std::string nom) {
    // A paused match must not leave the next scene frozen.
    if (engine().timeScale() == 0) engine().setTimeScale(1);
    if (loadingScreen) loadingScreen->setActive(true);
    active = true;
    operation = engine().loadSceneAsync(nom);
    operation->allowSceneActivation = false;
    auto running = operation;
    // The indicator only shows the wait: polling goes on without one, or the load would never end.
    while (active && !running->isDone) {
        if (running->progress < 0.9f) {
            co_await platform::seconds(1);
        } else {
            running->allowSceneActivation = true;
            co_await platform::nextFrame();
        }
    }
    // Reached only by a loader that outlives the scene it covered.
    if (running->isDone && loadingScreen) loadingScreen->setActive(false);
    active = false;
}

} // namespace semailles::frontend
