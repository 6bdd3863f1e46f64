#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace semailles::rooms {

// Parses one client frame. nullopt with the reason for a frame that is not JSON or nests deeper
// than any message of the protocol (so that parsing stays shallow).
std::optional<nlohmann::json> readMessage(std::string_view text, std::string& error, int maxDepth = 16);

// Whether the message is a hello with a text user id: false for anything else, whatever its shape.
bool isHelloWithUserId(const nlohmann::json& message);

} // namespace semailles::rooms
