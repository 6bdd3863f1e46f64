// The bonus button: a full gauge buys the hint, and the gauge drains.
#include "ai/efficiency.h"
#include "match/scene/jeu_names.h"
#include "match/scene/scene_lookup.h"
#include "match/turn/bot_player.h"
#include "match/seams/match_hooks.h"
#include "match/model/side_registry.h"
#include "match/turn/traitements_partages.h"
#include "match/model/un_trou.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/settings_keys.h"

namespace semailles::match {

namespace keys = progress::keys;

namespace {

// Null when the button is absent or carries no image; the callers then do nothing, and a running
// drain ends.
platform::Image* jauge(const TraitementsPartages& tp) {
    platform::GameObject* bouton = objet(tp.engine(), jeu::BoutonBonus);
    return bouton ? bouton->getComponent<platform::Image>() : nullptr;
}

} // namespace

// Needs a full gauge, so it has to be called before decreaseJaugeBonus(), whose first step takes
// the fill below 1.
void TraitementsPartages::afficherMeilleurCoup() {
    platform::Image* fill = jauge(*this);
    if (!fill || fill->fillAmount < 1) return;
    UnTrou* hole = state<Humain>().trou(meilleurCoupHumain(engine(), ai::kHintDepth));
    if (!hole) return;
    if (auto sounds = state<MatchHooks>().sounds) sounds->play("apparition");
    startRoutine(teinte(hole, 3));
}

void TraitementsPartages::decreaseJaugeBonus() {
    platform::Image* fill = jauge(*this);
    if (!fill || fill->fillAmount < 1) return;
    // Disabled before the drain starts, so the button cannot be pressed again while the gauge runs
    // down.
    objet(jeu::BoutonBonus)->getComponent<platform::Button>()->interactable = false;
    startRoutine(drainerJauge());
}

platform::Routine TraitementsPartages::drainerJauge() {
    // The image is looked up again after each wait, so the loop ends if the button has gone in the
    // meantime. A full gauge takes about 100 steps of 0.01, some ten seconds.
    while (platform::Image* fill = jauge(*this)) {
        if (fill->fillAmount <= 0) break;
        fill->fillAmount -= 0.01f;
        co_await platform::seconds(0.1);
    }
    // Stored once, after the loop; the steps above change only the image.
    engine().settings().setFloat(keys::jaugeHumain, 0);
}

} // namespace semailles::match
