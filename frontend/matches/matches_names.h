/*
 * Names the objects of the match list and of the review panel, so that the code building them and
 * the code looking them up share one spelling. Captions follow from these names: a button's text
 * is its child called by the button's name plus "Text", so a new name must not collide with one of
 * those.
 */
#pragma once

#include <string>

namespace semailles::frontend::matches {

// The objects of the "Matches" scene, used by its builder, its component and the tests.
inline constexpr const char* BtnFiltreGenre = "BtnFiltreGenre";
inline constexpr const char* BtnFiltreResultat = "BtnFiltreResultat";
inline constexpr const char* BtnRetourParties = "BtnRetourParties";
inline constexpr const char* TextAucunePartie = "TextAucunePartie";
// The object's name differs from the constant's here and in the next line, so a lookup by hand
// needs the value.
inline constexpr const char* BtnPagePrecedente = "BtnPartiesPrecedentes";
inline constexpr const char* BtnPageSuivante = "BtnPartiesSuivantes";
inline constexpr const char* TextPage = "TextPage";
inline constexpr const char* ChampChemin = "ChampChemin";
inline constexpr const char* BtnImporter = "BtnImporter";
inline constexpr const char* TextMessageParties = "TextMessageParties";

inline constexpr const char* PanelRevue = "PanelRevue";
inline constexpr const char* TextCoup = "TextCoup";
inline constexpr const char* TextPrecision = "TextPrecision";
inline constexpr const char* CourbeRevue = "CourbeRevue"; // the value line, its dots "PointCourbe0"...
inline constexpr const char* BtnPremier = "BtnPremier";
inline constexpr const char* BtnReculer = "BtnReculer";
inline constexpr const char* BtnAvancer = "BtnAvancer";
inline constexpr const char* BtnDernier = "BtnDernier";
inline constexpr const char* BtnVitesse = "BtnVitesse";
inline constexpr const char* BtnFermerRevue = "BtnFermerRevue";
inline constexpr const char* ChampCheminExport = "ChampCheminExport";
inline constexpr const char* BtnExporter = "BtnExporter";
inline constexpr const char* TextMessageRevue = "TextMessageRevue";

// The list's rows, 1 to kRowsPerPage.
inline constexpr int kRowsPerPage = 6;
// Counts from 1 while the screen's rows count from 0: the builder passes row + 1, so rows[0] is
// "LigneParties1".
inline std::string ligne(int row) {
    return "LigneParties" + std::to_string(row);
}

} // namespace semailles::frontend::matches
