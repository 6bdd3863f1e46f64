/*
 * Opens and closes the characters' rules panels, freezing the engine's time scale at 0 on opening
 * and restoring it to 1 on closing or when the component is destroyed with a panel still open.
 */
#include "frontend/challenges/gestionnaire_btn_challenge.h"

#include "frontend/challenges/challenge_keys.h"
#include "frontend/lang/keyed_text.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

#include <algorithm>

namespace semailles::frontend {

namespace {

// Numbers outside 1 to 6 fall to the nearest end: 0 gives index 0 and 9 gives index 5.
std::size_t index(int n) {
    return static_cast<std::size_t>(std::clamp(n, 1, 6) - 1);
}

} // namespace

void GestionnaireBtnChallenge::afficherInfoChallenge(int n) {
    if (KeyedText* label = textInfoChallenge[index(n)]) {
        label->key = cleRegles(n);
        label->apply();
    }
    if (auto* panel = panels[index(n)]) panel->setActive(true);
    // The character speaks while the world waits.
    engine().setTimeScale(0);
}

void GestionnaireBtnChallenge::cacherInfo(int n) {
    if (auto* panel = panels[index(n)]) panel->setActive(false);
    engine().setTimeScale(1);
}

void GestionnaireBtnChallenge::onDestroy() {
    for (auto* panel : panels)
        if (panel && panel->activeSelf()) engine().setTimeScale(1);
}

} // namespace semailles::frontend
