#pragma once

#include <filesystem>

namespace semailles::platform {
class Engine;
}

namespace semailles::app {

// The world map's zones resource, read from the assets folder; its backend client, at the game's backend
// address and signed with the profile's credential; its attack alerts sent through the push service; its
// attack rooms over the multiplayer service, and an opened alert's way into the attack room. Called once
// the accounts are wired (the address, the push service).
void wireMap(platform::Engine& engine, const std::filesystem::path& assets);

} // namespace semailles::app
