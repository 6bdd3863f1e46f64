#pragma once

#include <string>

namespace semailles::frontend {

// The texts of challenge n (1 to 6): its caption, its rules and, for the last three, the notice shown until
// it is bought.
inline std::string cleCaption(int n) {
    return "game.challenge.challenge" + std::to_string(n);
}
inline std::string cleRegles(int n) {
    return "game.challenge.infochallenge" + std::to_string(n);
}
inline std::string cleBloque(int n) {
    return "game.challenge.defi" + std::to_string(n) + "boque";
}

} // namespace semailles::frontend
