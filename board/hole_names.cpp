/*
 * Turns a side and hole into its text name and back. Writing and parsing share the two prefixes,
 * and the side tests go through the parser, so a malformed name belongs to neither side.
 */
#include "board/hole_names.h"

namespace semailles::board {

namespace {
constexpr std::string_view kHumainPrefix = "TrouH";
constexpr std::string_view kBotPrefix = "TrouIA";
} // namespace

std::string holeName(Side side, HoleCoord hole) {
    std::string name(side == Side::Humain ? kHumainPrefix : kBotPrefix);
    name += static_cast<char>('0' + hole.row);
    name += static_cast<char>('0' + hole.column);
    return name;
}

std::optional<NamedHole> parseHoleName(std::string_view name) {
    Side side;
    if (name.starts_with(kBotPrefix)) {
        side = Side::Bot;
        name.remove_prefix(kBotPrefix.size());
    } else if (name.starts_with(kHumainPrefix)) {
        side = Side::Humain;
        name.remove_prefix(kHumainPrefix.size());
    } else {
        return std::nullopt;
    }
    if (name.size() != 2) return std::nullopt;
    // A character that is not a digit gives a number outside the grid and is rejected with the
    // other bad coordinates: "TrouIA17" gives (1,7), while "TrouH28" stops at row 2.
    const HoleCoord hole{name[0] - '0', name[1] - '0'};
    if (!isValid(hole)) return std::nullopt;
    return NamedHole{side, hole};
}

bool IsHumainTour(std::string_view name) {
    const auto parsed = parseHoleName(name);
    return parsed && parsed->side == Side::Humain;
}

bool IsIATour(std::string_view name) {
    const auto parsed = parseHoleName(name);
    return parsed && parsed->side == Side::Bot;
}

} // namespace semailles::board
