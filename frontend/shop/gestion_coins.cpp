/*
 * Shows the stored gold in the shop's label and slides the more-coins panel in and out. Its start
 * creates a missing gold key with 0, so the label has a number to read and later code can rely on
 * the key.
 */
#include "frontend/shop/gestion_coins.h"

#include "frontend/shop/keyed_texts.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "progress/settings_keys.h"

namespace semailles::frontend {

namespace keys = progress::keys;

void GestionCoins::start() {
    auto& settings = engine().settings();
    if (!settings.hasKey(keys::nbGold)) settings.setInt(keys::nbGold, 0);
    afficherOr();
    showKey(textFreeGoldTitre, "game.freegold");
    showKey(textFreeGoldTitre2, "game.freegold");
    showKey(textNbFreeGold, "game.nbFreeGold");
    showKey(textBtnFreeGold, "game.bntFreeGold");
}

void GestionCoins::afficherOr() {
    if (textGold) textGold->text = "<b>" + std::to_string(engine().settings().getInt(keys::nbGold)) + "</b>";
}

void GestionCoins::afficherMoreCoins() {
    stopRoutine(hiding_);
    moreCoins.show(0.3);
}

void GestionCoins::desactiverMoreCoins() {
    // Ends a hide still running, so that two of them never work on the panel at once.
    stopRoutine(hiding_);
    hiding_ = startRoutine(moreCoins.hide(0.3, 0.5));
}

} // namespace semailles::frontend
