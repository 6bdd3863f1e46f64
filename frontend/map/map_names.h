#pragma once

#include <string>

// The zone map's object names, used by its builder and by whatever looks them up.
namespace semailles::frontend::carte {

inline constexpr const char* Carte = "Carte";
inline constexpr const char* Blason = "Blason";
inline constexpr const char* ImageChargement = "ImageChargementCarte";
inline constexpr const char* Oiseau = "Oiseau";

// Zone n's flag and what shows on it.
inline std::string drapeau(int n) {
    return "Drapeau" + std::to_string(n);
}
inline std::string resume(int n) {
    return drapeau(n) + "Resume";
} // owner, gauge and lock in words
inline std::string nom(int n) {
    return drapeau(n) + "Nom";
}
inline std::string flamme(int n) {
    return drapeau(n) + "Flamme";
}
inline std::string celebration(int n) {
    return drapeau(n) + "Celebration";
}
inline std::string effet(int n) {
    return drapeau(n) + "Effet";
}
inline std::string notifVerte(int n) {
    return drapeau(n) + "NotifVerte";
}

// The zone panel and the blocker behind it.
inline constexpr const char* PanelDesactiverIz = "PanelDesactiverIz";
inline constexpr const char* PanelInfoZone = "PanelInfoZone";
inline constexpr const char* TextNomZone = "TextNomZone";
inline constexpr const char* TextNumeroZone = "TextNumeroZone";
inline constexpr const char* TextVictoireParEquipe = "TextVictoireParEquipe";
inline constexpr const char* TextScoreRouge = "TextScoreRouge";
inline constexpr const char* TextScoreBleu = "TextScoreBleu";
inline constexpr const char* JaugeZone = "JaugeZone";
inline constexpr const char* TextVictoiresRequises = "TextVictoiresRequises";
inline constexpr const char* TextDifficulte = "TextDifficulte";
inline constexpr const char* BtnActionZone = "BtnActionZone";
inline constexpr const char* BtnAbonner = "BtnAbonner";
inline constexpr const char* BtnDesabonner = "BtnDesabonner";
inline constexpr const char* BtnFermerZone = "BtnFermerZone";

// The attack options.
inline constexpr const char* PanelAttaque = "PanelAttaque";
inline constexpr const char* BtnFleche = "BtnFleche";
inline constexpr const char* BtnEclair = "BtnEclair";
inline constexpr const char* BtnMeteore = "BtnMeteore";
inline constexpr const char* BtnFermerAttaque = "BtnFermerAttaque";

// The map's message panel.
inline constexpr const char* PanelMessageCarte = "PanelMessageCarte";
inline constexpr const char* TextMessageCarte = "TextMessageCarte";

} // namespace semailles::frontend::carte
