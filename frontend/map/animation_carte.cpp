#include "frontend/map/animation_carte.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

#include <cmath>

namespace semailles::frontend {

using namespace platform;

void AnimationCarte::start() {
    startRoutine(vols());
}

// Half a turn about the vertical: the picture, drawn flat, is mirrored.
void AnimationCarte::tourner(bool versLeDepart) {
    auto& t = gameObject().transform;
    t.rotation.y = versLeDepart ? 180 : 0;
    t.scale.x = versLeDepart ? -std::abs(t.scale.x) : std::abs(t.scale.x);
}

// The bird moves a few pixels a second: a step every eighth of a second looks the same as every frame
// and lets the window rest between steps.
Routine AnimationCarte::voler(Vec3 depuis, Vec3 vers) {
    auto& position = gameObject().transform.position;
    const int pas = static_cast<int>(kDureeVol / kPas);
    for (int i = 1; i <= pas; ++i) {
        co_await seconds(kPas);
        const float f = static_cast<float>(i) / static_cast<float>(pas);
        position = {depuis.x + (vers.x - depuis.x) * f, depuis.y + (vers.y - depuis.y) * f, depuis.z};
    }
}

Routine AnimationCarte::vols() {
    const Vec3 depart = gameObject().transform.position;
    for (;;) {
        tourner(false);
        co_await voler(depart, arrivee_);
        tourner(true);
        co_await seconds(kRepos);
        const double debutRetour = toSeconds(engine().scaledNow());
        co_await voler(arrivee_, depart);
        co_await seconds(kDepuisLeRetour - (toSeconds(engine().scaledNow()) - debutRetour));
    }
}

} // namespace semailles::frontend
