#pragma once

#include "platform/engine/geometry.h"

namespace semailles::frontend {

// The menus' colours: the chosen button of a row and the others.
inline constexpr platform::Color kChosenTint{0xCE / 255.0f, 0xCA / 255.0f, 0x4E / 255.0f, 1};
inline constexpr platform::Color kOtherTint{0x73 / 255.0f, 0x31 / 255.0f, 0x23 / 255.0f, 1};
// A button that cannot be used here.
inline constexpr platform::Color kBlockedTint{0, 0, 0, 1};

} // namespace semailles::frontend
