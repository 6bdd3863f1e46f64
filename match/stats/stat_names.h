#pragma once

namespace semailles::match::stat {

// The objects of the end-of-match statistics panel, on the replay panel of the match scene.
inline constexpr const char* PanelStatFinPartie = "PanelStatFinPartie";
inline constexpr const char* TextNiveauIaStat = "TextNiveauIaStat";
inline constexpr const char* TextVictoiresStat = "TextVictoiresStat";
inline constexpr const char* TextEfficaciteStat = "TextEfficaciteStat";
inline constexpr const char* TextScoreStat = "TextScoreStat";
inline constexpr const char* TextMeilleurJoueurStat = "TextMeilleurJoueurStat";
inline constexpr const char* BoutonMoreInfoStat = "BoutonMoreInfoStat";
inline constexpr const char* TextBoutonMoreInfoStat = "TextBoutonMoreInfoStat";
inline constexpr const char* PopUpMoreInfoStat = "PopUpMoreInfoStat";
inline constexpr const char* TextMoreInfoStat = "TextMoreInfoStat";

} // namespace semailles::match::stat
