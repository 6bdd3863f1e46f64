#pragma once

#include <functional>
#include <memory>
#include <string>

namespace semailles::platform {

enum class AdResult { Failed, Skipped, Finished };

// Rewarded videos: a placement that may be ready, and shown with a result once it closes (on the main
// thread, on a later frame or at once). Only a finished video earns its reward.
class RewardedVideos {
  public:
    virtual ~RewardedVideos() = default;
    virtual void initialise(const std::string& gameId) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    virtual void show(const std::string& placement, std::function<void(AdResult)> done) = 0;
};

// The rewarded-video service in the engine's process state; none: no video is ever ready.
struct AdvertisingService {
    std::shared_ptr<RewardedVideos> videos;
};

} // namespace semailles::platform
