/*
 * Converts room options between JSON and the struct. Reading starts from the defaults and
 * overwrites just the fields that are present, stopping at the first bad one with its reason in
 * `error`; unknown fields are ignored.
 */
#include "server/rooms/logic/room_options.h"

namespace semailles::rooms {

namespace {

// True means "carry on", not "found": an absent key leaves `out` at its default and succeeds.
bool readBool(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        error = std::string("option ") + key + " must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

} // namespace

std::optional<RoomOptions> roomOptionsFromJson(const nlohmann::json& j, std::string& error) {
    RoomOptions options;
    if (!j.is_object()) {
        error = "options must be an object";
        return std::nullopt;
    }
    if (auto it = j.find("maxPlayers"); it != j.end()) {
        // The range is tested as a long long before the narrowing to int below, so 4294967297 is
        // refused instead of possibly wrapping to 1.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 255) {
            error = "option maxPlayers must be an integer from 0 to 255";
            return std::nullopt;
        }
        options.maxPlayers = it->get<int>();
    }
    // The || chain stops at the first failure, so `error` names the first bad flag.
    if (!readBool(j, "visible", options.visible, error) || !readBool(j, "open", options.open, error) ||
        !readBool(j, "publishUserIds", options.publishUserIds, error) ||
        !readBool(j, "cleanupCacheOnLeave", options.cleanupCacheOnLeave, error))
        return std::nullopt;
    if (auto it = j.find("properties"); it != j.end()) {
        if (!it->is_object()) {
            error = "option properties must be an object";
            return std::nullopt;
        }
        options.customProperties = *it;
    }
    if (auto it = j.find("lobbyProperties"); it != j.end()) {
        if (!it->is_array()) {
            error = "option lobbyProperties must be an array of names";
            return std::nullopt;
        }
        for (const auto& key : *it) {
            if (!key.is_string()) {
                error = "option lobbyProperties must be an array of names";
                return std::nullopt;
            }
            options.lobbyProperties.push_back(key.get<std::string>());
        }
    }
    return options;
}

// Uses the same field names as the reader, so the result can be sent on and parsed again by
// `roomOptionsFromJson`.
nlohmann::json toJson(const RoomOptions& options) {
    return {{"maxPlayers", options.maxPlayers},
            {"visible", options.visible},
            {"open", options.open},
            {"publishUserIds", options.publishUserIds},
            {"cleanupCacheOnLeave", options.cleanupCacheOnLeave},
            {"properties", options.customProperties},
            {"lobbyProperties", options.lobbyProperties}};
}

} // namespace semailles::rooms
