#pragma once

#include "platform/services/rewarded_videos.h"

#include <deque>
#include <string>
#include <vector>

namespace semailles::platform {

// Rewarded videos whose outcome a test sets: ready or not, and how each video ends (finished unless
// told). The result comes at once, as if the video had played in no time.
class ScriptedRewardedVideos final : public RewardedVideos {
  public:
    bool ready = true;
    std::deque<AdResult> outcomes; // the next videos' results, in order; finished when empty
    std::vector<std::string> initialisedWith;
    std::vector<std::string> shown; // placements, in order

    void initialise(const std::string& gameId) override { initialisedWith.push_back(gameId); }
    bool isReady(const std::string&) const override { return ready; }
    void show(const std::string& placement, std::function<void(AdResult)> done) override {
        shown.push_back(placement);
        AdResult result = AdResult::Finished;
        if (!outcomes.empty()) {
            result = outcomes.front();
            outcomes.pop_front();
        }
        if (done) done(result);
    }
};

} // namespace semailles::platform
