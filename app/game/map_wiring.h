#pragma once

#include <filesystem>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The world map's zones resource, read from the assets folder, and its backend client. The alert
// and attack-room seams are left to the push and multiplayer wiring.
void wireMap(platform::Engine& engine, const std::filesystem::path& assets);

} // namespace semailles::app
