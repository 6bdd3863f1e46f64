/*
 * Plays a rewarded video for gold: start initialises the video service unless the match is online,
 * and ShowRewardedAd credits the wallet, then calls apresGain, once the video counts as finished.
 */
#include "frontend/shop/ads_all_scene.h"

#include "frontend/shop/ads_config.h"
#include "frontend/shop/rewarded_video_access.h"
#include "match/config/match_config.h"
#include "progress/settings_keys.h"
#include "progress/wallet.h"

namespace semailles::frontend {

namespace {
constexpr int kGoldPerVideo = 10;
}

void AdsAllScene::start() {
    if (state<match::MatchConfig>().isOnline()) return;
    if (auto* videos = rewardedVideos(engine())) videos->initialise(kAdsGameId);
}

void AdsAllScene::ShowRewardedAd() {
    auto* videos = rewardedVideos(engine());
    if (!videos || !videos->isReady(kRewardedPlacement)) return;
    videos->show(kRewardedPlacement, [this](platform::AdResult result) {
        if (!videoFinished(engine(), result)) return;
        // With no stored balance, nothing is credited and apresGain is not called.
        if (!engine().settings().hasKey(progress::keys::nbGold)) return;
        progress::Wallet(engine().settings()).addGold(kGoldPerVideo);
        if (apresGain) apresGain();
    });
}

} // namespace semailles::frontend
