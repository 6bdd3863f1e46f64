#pragma once

#include "progress/settings_keys.h"

#include <string_view>

namespace semailles::progress {

// The two settings of a quest slot (1 to 3).
inline std::string_view cleIdQuete(int slot) {
    constexpr std::string_view cles[] = {keys::idQuete1, keys::idQuete2, keys::idQuete3};
    return cles[slot - 1];
}
inline std::string_view cleDateFinQuete(int slot) {
    constexpr std::string_view cles[] = {keys::dateFinQuete1, keys::dateFinQuete2, keys::dateFinQuete3};
    return cles[slot - 1];
}

} // namespace semailles::progress
