#include "app/game/hint_autoplay.h"

#include "app/game/human_turn.h"
#include "board/hole_names.h"
#include "match/scene/boss_scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace semailles::app {

using namespace platform;

bool HintAutoplay::inMatch() const {
    // The sides' registries point into the match scene: read them only while it is loaded.
    return match::estSceneDeMatch(engine().activeScene().name());
}

Micros HintAutoplay::updateDue() const {
    // Due when it would touch, or forget the touch the game has taken.
    return inMatch() && humanMayTouch(engine()) != touched_ ? engine().realNow() : kNever;
}

void HintAutoplay::update() {
    if (!inMatch()) return;
    const bool mayTouch = humanMayTouch(engine());
    if (!mayTouch) touched_ = false;
    if (!mayTouch || touched_) return;
    const GameObject* target =
        engine().find(board::holeName(board::Side::Humain, hintedHumanMove(engine())) + "V");
    if (!target) return;
    const Vec2 at = target->worldPosition();
    engine().input().queueTouch({0, TouchPhase::Began, at, 1});
    engine().input().queueTouch({0, TouchPhase::Ended, at, 1});
    touched_ = true;
}

namespace {
constexpr const char* kAutoplayObject = "HintAutoplay";
}

void startHintAutoplay(Engine& engine) {
    GameObject& root = engine.createObject(kAutoplayObject);
    engine.dontDestroyOnLoad(root);
    root.addComponent<HintAutoplay>();
}

void setHintAutoplay(Engine& engine, bool on) {
    GameObject* root = engine.findIncludingInactive(kAutoplayObject);
    if (!root) {
        if (!on) return;
        startHintAutoplay(engine);
        return;
    }
    root->setActive(on);
}

} // namespace semailles::app
