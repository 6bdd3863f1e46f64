#pragma once

#include <optional>
#include <string_view>

namespace semailles::board {

// The two sides of the board: "humain" at the bottom of the screen, "bot" at the top.
enum class Side : int { Humain = 0, Bot = 1 };

constexpr Side other(Side side) { return side == Side::Humain ? Side::Bot : Side::Humain; }

constexpr std::string_view sideName(Side side) { return side == Side::Humain ? "humain" : "bot"; }

constexpr std::optional<Side> parseSide(std::string_view name) {
    if (name == "humain") return Side::Humain;
    if (name == "bot") return Side::Bot;
    return std::nullopt;
}

} // namespace semailles::board
