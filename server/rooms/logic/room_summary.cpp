/*
 * Converts room summaries to and from JSON and tests them against a random-join request; the key
 * names in both conversions must stay in step.
 */
#include "server/rooms/logic/room_summary.h"

namespace semailles::rooms {

nlohmann::json toJson(const RoomSummary& room) {
    return {{"name", room.name},       {"gameVersion", room.gameVersion},   {"node", room.node},
            {"players", room.players}, {"maxPlayers", room.maxPlayers},     {"open", room.open},
            {"visible", room.visible}, {"properties", room.lobbyProperties}};
}

// Throws when a key is missing or has the wrong type, so a partly filled summary is never
// returned.
RoomSummary summaryFromJson(const nlohmann::json& j) {
    RoomSummary room;
    room.name = j.at("name").get<std::string>();
    room.gameVersion = j.at("gameVersion").get<std::string>();
    room.node = j.at("node").get<std::string>();
    room.players = j.at("players").get<int>();
    room.maxPlayers = j.at("maxPlayers").get<int>();
    room.open = j.at("open").get<bool>();
    room.visible = j.at("visible").get<bool>();
    room.lobbyProperties = j.at("properties");
    return room;
}

// An expectedMaxPlayers of 0 or less accepts any size.
bool matchesRandomJoin(const RoomSummary& room, const nlohmann::json& expected, int expectedMaxPlayers) {
    if (!room.visible || !room.joinable()) return false;
    if (expectedMaxPlayers > 0 && room.maxPlayers != expectedMaxPlayers) return false;
    // The room may have extra properties: {"map": 2} matches {"map": 2, "mode": 1} but not {"map":
    // 3}, and an empty filter matches all.
    for (const auto& [key, value] : expected.items()) {
        auto found = room.lobbyProperties.find(key);
        if (found == room.lobbyProperties.end() || *found != value) return false;
    }
    return true;
}

} // namespace semailles::rooms
