#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace semailles::rooms {

// How a room is made: the options a creator gives, with the service's defaults.
struct RoomOptions {
    int maxPlayers = 0; // 0: no limit but the service's cap
    bool visible = true;
    bool open = true;
    bool publishUserIds = false;
    bool cleanupCacheOnLeave = true;
    nlohmann::json customProperties = nlohmann::json::object();
    std::vector<std::string> lobbyProperties; // the custom properties shown in the room list
};

// nullopt with the reason when the options are malformed.
std::optional<RoomOptions> roomOptionsFromJson(const nlohmann::json& j, std::string& error);
nlohmann::json toJson(const RoomOptions& options);

} // namespace semailles::rooms
