#pragma once

#include "platform/services/rewarded_videos.h"

namespace semailles::platform {
class Engine;
}

namespace semailles::frontend {

// The desktop's rewarded video: the game's own promotion, a short trailer of the story's four boards
// drawn over the current screen, with a countdown and a close button. Closing it early forfeits the
// reward; leaving the screen meanwhile drops the video and its reward with it.
class PromotionVideo final : public platform::RewardedVideos {
  public:
    static constexpr int kSeconds = 15;

    explicit PromotionVideo(platform::Engine& engine) : engine_(engine) {}
    void initialise(const std::string&) override {}
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, std::function<void(platform::AdResult)> done) override;

  private:
    platform::Engine& engine_;
};

} // namespace semailles::frontend
