/*
 * Gives the shop's objects one spelling each, as fixed constants for single objects and as
 * functions for the parts repeated on every card. Code that builds an object and code that looks
 * it up must both go through these names, because a lookup by a differing string finds nothing.
 */
#pragma once

#include <string>

namespace semailles::frontend::magasin {

// The shop scene's object names, shared by its builder, its tests and scripted play.
inline constexpr const char* TextGoldMagasin = "TextGoldMagasin";
// These are pointers to characters, so == between two of them compares addresses; compare through
// std::string or std::string_view.
inline constexpr const char* BtnRetourMagasin = "BtnRetourMagasin";
inline constexpr const char* BtnVideoDix = "BtnVideoDix";
inline constexpr const char* TextInfoArticle = "TextInfoArticle";
inline constexpr const char* BtnArticleSuivant = "BtnArticleSuivant";
inline constexpr const char* BtnArticlePrecedent = "BtnArticlePrecedent";
// Positions count from 0, as in kShopItems: position 3 gives "Article3". Since "Article1" also
// begins "Article12", a search has to match the whole name.
inline std::string article(int position) {
    return std::string("Article").append(std::to_string(position));
}
// The part follows the number, so position 3 gives "Article3Prix". marquerPossedes looks for it
// directly under the card.
inline std::string articlePrix(int position) {
    return article(position).append("Prix");
}
inline std::string articleOr(int position) {
    return article(position).append("Or");
}
// Shown when the item's flag is stored, in exchange for the price and gold parts, which are hidden
// then.
inline std::string articlePossede(int position) {
    return article(position).append("Possede");
}

inline constexpr const char* PanelAcheter = "PanelAcheter";
inline constexpr const char* TextTitreAchat = "TextTitreAchat";
inline constexpr const char* TextPrixAchat = "TextPrixAchat";
inline constexpr const char* TextMessageAchat = "TextMessageAchat";
inline constexpr const char* BtnDebloquer = "BtnDebloquer";
inline constexpr const char* BtnInfoAchat = "BtnInfoAchat";
inline constexpr const char* BtnFermerAchat = "BtnFermerAchat";

inline constexpr const char* PanelListePlateaux = "PanelListePlateaux";
inline constexpr const char* TextTitrePlateau = "TextTitrePlateau";
inline constexpr const char* ImageApercuPlateau = "ImageApercuPlateau";
inline constexpr const char* TextPrixPlateau = "TextPrixPlateau";
inline constexpr const char* TextEtatPlateau = "TextEtatPlateau";
inline constexpr const char* TextPlateauEnUsage = "TextPlateauEnUsage";
inline constexpr const char* TextPagePlateau = "TextPagePlateau";
inline constexpr const char* BtnPlateau = "BtnPlateau";
inline constexpr const char* BtnPagePrecedente = "BtnPagePrecedente";
inline constexpr const char* BtnPageSuivante = "BtnPageSuivante";
inline constexpr const char* BtnFermerPlateaux = "BtnFermerPlateaux";

inline constexpr const char* PanelMoreCoins = "PanelMoreCoins";
inline constexpr const char* BtnFreeGold = "BtnFreeGold";
inline constexpr const char* BtnFermerMoreCoins = "BtnFermerMoreCoins";

inline constexpr const char* Notification = "Notification";
inline constexpr const char* TextNotification = "TextNotification";
inline constexpr const char* BulleMessage = "BulleMessage";
inline constexpr const char* TextBulle = "TextBulle";
inline constexpr const char* DoigtSwipe = "DoigtSwipe";

} // namespace semailles::frontend::magasin
