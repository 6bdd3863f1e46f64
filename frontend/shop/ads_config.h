#pragma once

namespace semailles::frontend {

// The one rewarded-video placement the game uses, and the game's id at the advertising service.
inline constexpr const char* kRewardedPlacement = "rewardedVideo";
inline constexpr const char* kAdsGameId = SEMAILLES_ADS_GAME_ID;

} // namespace semailles::frontend
