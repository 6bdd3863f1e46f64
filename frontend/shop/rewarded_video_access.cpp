/*
 * Turns an ad's result into a yes or no for paying the reward: Finished alone gives true, and the
 * other two are logged with their reason.
 */
#include "frontend/shop/rewarded_video_access.h"

namespace semailles::frontend {

bool videoFinished(platform::Engine& engine, platform::AdResult result) {
    switch (result) {
    case platform::AdResult::Finished:
        return true;
    case platform::AdResult::Skipped:
        engine.log().info("The ad was skipped before reaching the end.");
        return false;
    case platform::AdResult::Failed:
        engine.log().warning("The ad failed to be shown.");
        return false;
    }
    return false;
}

} // namespace semailles::frontend
