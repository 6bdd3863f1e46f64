#pragma once

#include "platform/engine/geometry.h"

#include <string_view>

namespace semailles::frontend {

// A colour written "#RRGGBBAA", as the friend screens name theirs.
constexpr platform::Color couleurHex(std::string_view hex) {
    auto chiffre = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10;
    };
    auto canal = [&](std::size_t i) {
        return static_cast<float>(chiffre(hex[1 + 2 * i]) * 16 + chiffre(hex[2 + 2 * i])) / 255.0f;
    };
    return {canal(0), canal(1), canal(2), canal(3)};
}

} // namespace semailles::frontend
