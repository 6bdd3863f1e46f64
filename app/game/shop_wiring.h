#pragma once

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The economy's screens: the shop, the hub's attack points, and the rewarded videos (the game's own
// promotion).
void wireShop(platform::Engine& engine);

} // namespace semailles::app
