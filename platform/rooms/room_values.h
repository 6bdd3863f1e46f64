#pragma once

#include "platform/services/rooms.h"

#include <nlohmann/json.hpp>

namespace semailles::platform {

// How room values travel in the room service's JSON messages.
nlohmann::json toJson(const RoomValue& value);
nlohmann::json toJson(const RoomProperties& properties);
nlohmann::json toJson(const std::vector<RoomValue>& values);
// Nested arrays and objects have no RoomValue form and read as nothing.
RoomValue roomValueFromJson(const nlohmann::json& j);
RoomProperties propertiesFromJson(const nlohmann::json& j);
std::vector<RoomValue> valuesFromJson(const nlohmann::json& j);

} // namespace semailles::platform
