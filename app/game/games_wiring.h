#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The games service's side of the game: the achievements and leaderboards the match and the screens
// report to, the sign-in panel, the achievements and leaderboards screens, the end-of-match statistics.
void wireGames(platform::Engine& engine);

} // namespace semailles::app
