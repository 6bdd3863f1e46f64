#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The games service's side of the game: the achievements and leaderboards the match and the screens
// report to, the sign-in panel, the achievements and leaderboards screens.
void wireGames(platform::Engine& engine);
// The end-of-match statistics panel on every match scene: after the match scenes are registered.
void wireStatistics(platform::Engine& engine);

} // namespace semailles::app
