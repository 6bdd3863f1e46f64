#pragma once

#include "board/hole.h"
#include "board/side.h"

#include <optional>
#include <string>
#include <string_view>

namespace semailles::board {

// "TrouH" + row + column on the "humain" side, "TrouIA" + row + column on the "bot" side.
std::string holeName(Side side, HoleCoord hole);

struct NamedHole {
    Side side;
    HoleCoord hole;
    friend constexpr bool operator==(const NamedHole&, const NamedHole&) = default;
};
// The side and hole of one of the 32 hole names; nothing for any other text.
std::optional<NamedHole> parseHoleName(std::string_view name);

// True when name is one of the sixteen hole names of that side.
bool IsHumainTour(std::string_view name);
bool IsIATour(std::string_view name);

} // namespace semailles::board
