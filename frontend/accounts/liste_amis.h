#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace semailles::frontend {

inline constexpr std::size_t kMaxAmis = 11;

// The friend list text of the backend, split at "+", each piece trimmed; "null" pieces (and empty
// ones, which no name can be) are dropped.
std::vector<std::string> lireListeAmis(std::string_view amis);
// The names joined by "+", no spaces; empty for none.
std::string joindreListeAmis(const std::vector<std::string>& noms);
// Why a name cannot be added ("game.limitfriends", "game.alreadyadded", "game.smartypaints"), in
// that order of checks; nullptr when it can. Names compare exactly.
const char* refusAjout(const std::vector<std::string>& liste, const std::string& nom,
                       const std::string& pseudo);

} // namespace semailles::frontend
