// Fast play: bought in the shop, toggled by a double tap, five gold to turn on.
#include "match/scene/jeu_names.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

namespace semailles::match {

namespace keys = progress::keys;

void TraitementsPartages::enabledDesabledAcceleration() {
    if (isAccelerationEnabled_) {
        isAccelerationEnabled_ = false;
        return;
    }
    retirerOr(5);
    isAccelerationEnabled_ = true;
}

void TraitementsPartages::retirerOr(int montant) {
    progress::Wallet wallet(engine().settings());
    if (wallet.spendGold(montant)) ecrire(jeu::TextGold, std::to_string(wallet.gold()));
}

void TraitementsPartages::initAcceleration() { startRoutine(indicationAcceleration()); }

platform::Routine TraitementsPartages::indicationAcceleration() {
    montrer(jeu::IndicationAcceleration, true);
    co_await platform::seconds(10);
    montrer(jeu::IndicationAcceleration, false);
}

} // namespace semailles::match
