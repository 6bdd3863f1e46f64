#pragma once

#include <string>

// The quest panel's object names, used by its builder and by whatever looks them up.
namespace semailles::frontend::quests {

inline constexpr const char* PanneauQuetes = "PanneauQuetes";
inline constexpr const char* BoutonQuetes = "BtnQuetes";
inline constexpr const char* panelBlocageCarte = "panelBlocageCarte";
inline constexpr const char* TitreQuetes = "TextTitreQuetes";
inline constexpr const char* BoutonFermerQuetes = "BtnFermerQuetes";

// The card of slot 1 to 3 and its parts.
inline std::string carte(int slot) {
    return "listePositionQuete" + std::to_string(slot);
}
inline std::string numero(int slot) {
    return "TextNumeroQuete" + std::to_string(slot);
}
inline std::string nbOr(int slot) {
    return "TextOrQuete" + std::to_string(slot);
}
inline std::string description(int slot) {
    return "TextDescriptionQuete" + std::to_string(slot);
}
inline std::string decoration(int slot) {
    return "DecorQuete" + std::to_string(slot);
}
inline std::string decorationEnCours(int slot) {
    return "DecorEnCoursQuete" + std::to_string(slot);
}

} // namespace semailles::frontend::quests
