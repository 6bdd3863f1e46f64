#pragma once

#include "platform/engine/engine.h"
#include "platform/services/rewarded_videos.h"

namespace semailles::frontend {

// The engine's rewarded-video service; none when the application gave none.
inline platform::RewardedVideos* rewardedVideos(platform::Engine& engine) {
    return engine.state<platform::AdvertisingService>().videos.get();
}

// Logs why a video pays nothing; true when it was watched to its end.
bool videoFinished(platform::Engine& engine, platform::AdResult result);

} // namespace semailles::frontend
