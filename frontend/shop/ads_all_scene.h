#pragma once

#include "platform/engine/component.h"

#include <functional>

namespace semailles::frontend {

// A second, smaller gold video that several screens offer; it starts the video service, except during
// an online match.
class AdsAllScene : public platform::Component {
  public:
    // Set by the scene: what shows the new balance.
    std::function<void()> apresGain;

    void start() override;
    void ShowRewardedAd();
};

} // namespace semailles::frontend
