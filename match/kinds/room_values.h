#pragma once

#include "platform/services/rooms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace semailles::match::room_values {

// A call's text or integer argument at position i, or nothing when it is missing or of another type: a
// call comes from another device and is read as such.
inline std::string texteDe(const std::vector<platform::RoomValue>& args, std::size_t i) {
    if (i >= args.size()) return {};
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

inline std::optional<std::int64_t> entierDe(const std::vector<platform::RoomValue>& args, std::size_t i) {
    if (i >= args.size()) return std::nullopt;
    if (const auto* n = std::get_if<std::int64_t>(&args[i])) return *n;
    return std::nullopt;
}

// A player's text property, or "" when it has none.
inline std::string proprieteTexte(const platform::RoomPlayer& player, const std::string& key) {
    auto it = player.properties.find(key);
    if (it == player.properties.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

} // namespace semailles::match::room_values
