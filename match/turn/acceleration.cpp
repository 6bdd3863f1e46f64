// Fast play: bought in the shop, toggled by a double tap, five gold to turn on.
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "progress/settings_keys.h"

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
    auto& settings = engine().settings();
    const int solde = settings.getInt(keys::nbGold);
    if (solde - montant <= 0) return;
    settings.setInt(keys::nbGold, solde - montant);
    ecrire("TextGold", std::to_string(solde - montant));
}

void TraitementsPartages::initAcceleration() { startRoutine(indicationAcceleration()); }

platform::Routine TraitementsPartages::indicationAcceleration() {
    montrer("IndicationAcceleration", true);
    co_await platform::seconds(10);
    montrer("IndicationAcceleration", false);
}

} // namespace semailles::match
