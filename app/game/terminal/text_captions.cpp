/*
 * Puts words to controls and numbers that would mean little in a text listing. Two fixed tables
 * map object names to language keys, and one shared lookup scans a table and fetches the text
 * through the engine on each call. Buttons and numbers differ in their fallback: an unlisted
 * button yields nullopt, so the caller picks another caption, while an unlisted number comes back
 * as it was.
 */
#include "app/game/terminal/text_captions.h"

#include "frontend/lang/lang.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace semailles::app {

namespace {

// An object's caption, from the language table.
struct Caption {
    std::string_view object;
    std::string_view key;
};

constexpr std::array kButtons{
    Caption{"BoutonTutoRapide", "game.encyclopedie.resumetuto"},
    Caption{"BoutonPause", "game.terminal.pause"},
    Caption{"BoutonBonus", "game.terminal.bonus"},
    Caption{"BoutonUndo", "game.terminal.undo"},
    Caption{"BoutonNiveauSage", "game.terminal.niveausage"},
    Caption{"BoutonMusique", "game.terminal.musique"},
    Caption{"BoutonEffets", "game.terminal.effets"},
    Caption{"BtnAstucePrecedente", "game.terminal.precedent"},
    Caption{"BtnAstuceSuivante", "game.terminal.suivant"},
    Caption{"BtnKpa", "game.map.kpa"},
    Caption{"BtnArticlePrecedent", "game.terminal.articleprecedent"},
    Caption{"BtnArticleSuivant", "game.terminal.articlesuivant"},
    Caption{"BtnPagePrecedente", "game.terminal.plateauprecedent"},
    Caption{"BtnPageSuivante", "game.terminal.plateausuivant"},
};

// Several objects may share a key, but an object name should appear once: the search stops at its
// first match.
constexpr std::array kNumbers{
    Caption{"TextGold", "game.terminal.or"},
    Caption{"TextKpa", "game.map.kpa"},
    Caption{"TextGoldMagasin", "game.terminal.or"},
    Caption{"TextPrixAchat", "game.terminal.prix"},
    Caption{"TextPrixPlateau", "game.terminal.prix"},
    Caption{"TextScoreFixe", "game.scorepartieencours"},
};

template <std::size_t N>
std::optional<std::string> captionOf(platform::Engine& engine, const std::array<Caption, N>& table,
                                     const std::string& objectName) {
    // Names must match exactly, case included.
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Caption& c) { return c.object == objectName; });
    if (found == table.end()) return std::nullopt;
    return frontend::Lang::Get(engine, found->key);
}

// Digits only: "120" passes, while "-5", "1 200" and an empty text do not. Taking unsigned char
// matters because isdigit is undefined for negative char values, which UTF-8 bytes can give.
bool isNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

std::optional<std::string> pictureButtonCaption(platform::Engine& engine, const std::string& objectName) {
    return captionOf(engine, kButtons, objectName);
}

std::string numberWithMeaning(platform::Engine& engine, const std::string& objectName,
                              const std::string& text) {
    // Tested before the table, so a listed label showing words keeps them without a prefix.
    if (!isNumber(text)) return text;
    const auto caption = captionOf(engine, kNumbers, objectName);
    return caption ? *caption + ": " + text : text;
}

} // namespace semailles::app
