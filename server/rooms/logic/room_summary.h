#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace semailles::rooms {

// What the lobby knows of a room: enough to list it, match it and find the node holding it.
struct RoomSummary {
    std::string name;
    std::string gameVersion;
    std::string node; // the public address of the node holding the room; empty for one node alone
    int players = 0;
    int maxPlayers = 0; // 0: no limit
    bool open = true;
    bool visible = true;
    nlohmann::json lobbyProperties = nlohmann::json::object();

    bool joinable() const { return open && (maxPlayers == 0 || players < maxPlayers); }
};

nlohmann::json toJson(const RoomSummary& room);
RoomSummary summaryFromJson(const nlohmann::json& j); // throws nlohmann::json::exception on a bad record

// Random matchmaking: every expected property equals the room's lobby-visible one, and when the
// seeker asks for a player limit the room has that limit.
bool matchesRandomJoin(const RoomSummary& room, const nlohmann::json& expected, int expectedMaxPlayers);

} // namespace semailles::rooms
