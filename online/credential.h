#pragma once

#include <string_view>

namespace semailles::online {

// Whether the profile's "mdp" holds the backend's credential rather than a typed password: a
// credential begins with "j-", which the password rule (letters, digits, underscore) never allows.
inline bool isCredential(std::string_view mdp) {
    return mdp.size() > 2 && mdp.substr(0, 2) == "j-";
}

} // namespace semailles::online
