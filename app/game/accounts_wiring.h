#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The account screen and what the accounts need of the game.
void wireAccounts(platform::Engine& engine);

} // namespace semailles::app
