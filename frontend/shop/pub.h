#pragma once

#include "platform/engine/component.h"
#include "platform/services/rewarded_videos.h"

#include <functional>
#include <string>

namespace semailles::frontend {

class GestionCoins;

// Rewarded videos for gold (the more-coins panel's free gold) or for time (a shorter wait for the next
// attack point).
class Pub : public platform::Component {
  public:
    // Set by the scene: the gold label and panel to refresh after a gold video, where the hub shows
    // why no time video plays.
    GestionCoins* coins = nullptr;
    std::function<void(const char* key)> afficherMessage;

    void start() override;
    void ShowRewardedAd();
    void ShowPubTemps();

  private:
    void resultat(platform::AdResult result);
    bool modeTemps_ = false;
};

} // namespace semailles::frontend
