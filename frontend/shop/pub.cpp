/*
 * Plays rewarded videos and pays for those watched to the end, in gold or in a shorter wait. Both
 * requests end in resultat(), and modeTemps_ is what tells it which reward is due.
 */
#include "frontend/shop/pub.h"

#include "frontend/shop/ads_config.h"
#include "frontend/shop/gestion_coins.h"
#include "frontend/shop/nombre_attaque_defense_state.h"
#include "frontend/shop/rewarded_video_access.h"
#include "progress/economy/attack_points.h"
#include "progress/wallet.h"

namespace semailles::frontend {

namespace {
constexpr int kGoldPerVideo = 50;
}

void Pub::start() {
    if (auto* videos = rewardedVideos(engine())) videos->initialise(kAdsGameId);
    modeTemps_ = false;
}

void Pub::ShowRewardedAd() {
    auto* videos = rewardedVideos(engine());
    // The null test has to come before isReady(). When a condition fails the click does nothing
    // and no message is shown.
    if (!state<NombreAttaqueDefenseState>().isGet30MinPossible || !videos ||
        !videos->isReady(kRewardedPlacement))
        return;
    // Set before show(), which may call back before it returns.
    modeTemps_ = false;
    videos->show(kRewardedPlacement, [this](platform::AdResult result) { resultat(result); });
}

void Pub::ShowPubTemps() {
    auto* videos = rewardedVideos(engine());
    switch (progress::AttackPoints(engine().settings()).useTimeVideo()) {
    case progress::TimeVideoAnswer::Allowed:
        if (videos && videos->isReady(kRewardedPlacement)) {
            modeTemps_ = true;
            videos->show(kRewardedPlacement, [this](platform::AdResult result) { resultat(result); });
        }
        break;
    case progress::TimeVideoAnswer::PointsFull:
        if (afficherMessage) afficherMessage("game.map.kpasuffisant");
        break;
    case progress::TimeVideoAnswer::NoVideoLeft:
        if (afficherMessage) afficherMessage("game.map.videokap");
        break;
    }
}

void Pub::resultat(platform::AdResult result) {
    if (!videoFinished(engine(), result)) return;
    if (modeTemps_) {
        progress::AttackPoints(engine().settings()).shortenPeriod();
        return;
    }
    // The gold goes into the wallet before the label is redrawn, so that the label can show the
    // new amount. Without a coins component the gold is still paid.
    progress::Wallet(engine().settings()).addGold(kGoldPerVideo);
    if (coins) {
        coins->afficherOr();
        coins->desactiverMoreCoins();
    }
}

} // namespace semailles::frontend
