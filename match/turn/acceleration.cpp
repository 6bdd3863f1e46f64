// Fast play: bought in the shop, toggled by a double tap, five gold to turn on.
#include "match/scene/jeu_names.h"
#include "match/turn/traitements_partages.h"
#include "platform/engine/engine.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

namespace semailles::match {

// What turning fast play on costs, in gold; how long its hint shows at the start of a match.
constexpr int kPrixAcceleration = 5;
constexpr double kDureeIndication = 10;

namespace keys = progress::keys;

void TraitementsPartages::enabledDesabledAcceleration() {
    if (isAccelerationEnabled_) {
        isAccelerationEnabled_ = false;
        return;
    }
    retirerOr(kPrixAcceleration);
    isAccelerationEnabled_ = true;
}

void TraitementsPartages::retirerOr(int montant) {
    progress::Wallet wallet(engine().settings());
    if (wallet.spendGold(montant)) ecrire(jeu::TextGold, std::to_string(wallet.gold()));
}

void TraitementsPartages::initAcceleration() { startRoutine(indicationAcceleration()); }

platform::Routine TraitementsPartages::indicationAcceleration() {
    montrer(jeu::IndicationAcceleration, true);
    co_await platform::seconds(kDureeIndication);
    montrer(jeu::IndicationAcceleration, false);
}

} // namespace semailles::match
