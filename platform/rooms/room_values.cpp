/*
 * Converts room values to JSON and back, one value at a time, with the property and list forms
 * built on the single-value ones. An empty value travels as null, which is how the removal of a
 * property reaches the other side.
 */
#include "platform/rooms/room_values.h"

namespace semailles::platform {

nlohmann::json toJson(const RoomValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

nlohmann::json toJson(const RoomProperties& properties) {
    // Started as an object so that no properties give {} rather than null; the list form does the
    // same with [].
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : properties)
        j[key] = toJson(value);
    return j;
}

nlohmann::json toJson(const std::vector<RoomValue>& values) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& v : values)
        j.push_back(toJson(v));
    return j;
}

// Integers and floating-point numbers are told apart by how they were written: 3 gives an integer
// and 3.0 a double.
RoomValue roomValueFromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_float()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    return std::monostate{};
}

RoomProperties propertiesFromJson(const nlohmann::json& j) {
    RoomProperties properties;
    if (!j.is_object()) return properties;
    for (const auto& [key, value] : j.items())
        properties[key] = roomValueFromJson(value);
    return properties;
}

std::vector<RoomValue> valuesFromJson(const nlohmann::json& j) {
    std::vector<RoomValue> values;
    if (!j.is_array()) return values;
    for (const auto& v : j)
        values.push_back(roomValueFromJson(v));
    return values;
}

} // namespace semailles::platform
