#pragma once

#include <string>
#include <string_view>

namespace semailles::frontend {

// The two teams of the map.
inline constexpr std::string_view royaumeYakoma = "Rouge";
inline constexpr std::string_view royaumeTalimbi = "Bleu";

inline bool estUnRoyaume(std::string_view equipe) {
    return equipe == royaumeYakoma || equipe == royaumeTalimbi;
}

// The team a stored "blason" stands for: red only for "Rouge", blue for anything else.
inline std::string_view royaumeDuBlason(std::string_view blason) {
    return blason == royaumeYakoma ? royaumeYakoma : royaumeTalimbi;
}

inline std::string_view royaumeAdverse(std::string_view blason) {
    return blason == royaumeYakoma ? royaumeTalimbi : royaumeYakoma;
}

} // namespace semailles::frontend
