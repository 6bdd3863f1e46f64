/*
 * Draws the board on the screen as text and reads a typed hole back into an object name.
 * renderBoard() keeps no board of its own: it looks up holes and labels by name in the engine and
 * prints what they show, with the bottom side chosen by whether the picture is turned.
 * holeInCommand() goes the other way, from a command to the name of a hole. The last two functions
 * tell by name alone whether an object is part of what the board already prints.
 */
#include "app/game/terminal/board_view.h"

#include "app/game/terminal/hole_names.h"
#include "frontend/lang/lang.h"
#include "platform/engine/engine.h"
#include "platform/engine/picture_turn.h"
#include "platform/engine/ui/markup.h"
#include "platform/engine/ui/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

namespace semailles::app {

using namespace platform;

namespace {

// Three outcomes: "." when there is no such hole, "?" when its count is not showing, else the
// count as shown.
std::string countOf(const Engine& engine, bool humain, int row, int column) {
    GameObject* hole = engine.find(holeName(humain, row, column));
    if (!hole) return ".";
    const Text* text = nullptr;
    // Inactive labels are searched too, so that a hidden label gives "?" instead of falling
    // through to a text inside the hole.
    if (GameObject* label = engine.findIncludingInactive(countLabelName(humain, row, column))) {
        if (!label->activeInHierarchy()) return "?";
        text = label->getComponent<Text>();
    } else {
        std::vector<Text*> inside;
        hole->collectInChildren(inside, false);
        if (!inside.empty()) text = inside.front();
    }
    // A text that is disabled or fully transparent is hidden from the player, so its value is not
    // given away here.
    if (!text || !text->enabled() || text->color.a <= 0) return "?";
    return platform::plainText(text->text);
}

// Pads on the left to three: "7" gives "[  7]" and "12" gives "[ 12]". A longer count is kept
// whole and widens its row.
std::string cell(const std::string& count) {
    std::string padded = count.size() < 3 ? std::string(3 - count.size(), ' ') + count : count;
    return "[" + padded + "]";
}

// One hole out of the 32 names is enough for a board to be drawn.
bool anyHole(const Engine& engine) {
    for (bool humain : {true, false})
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 8; ++column)
                if (engine.find(holeName(humain, row, column))) return true;
    return false;
}

// The side's name and total labels: "TextHumain" and "NbPionHumainText" for the bottom, "TextIa"
// and "NbPionHautIaText" for the top ("NbPionBasIaText" repeats the top's total elsewhere).
constexpr std::array<std::array<const char*, 2>, 2> kSideTotals{{{"TextHumain", "NbPionHumainText"},
                                                                 {"TextIa", "NbPionHautIaText"}}};

// An empty result covers a missing object, one without a text, and a disabled text alike.
std::string shownText(const Engine& engine, std::string_view name) {
    GameObject* object = engine.find(name);
    const Text* text = object ? object->getComponent<Text>() : nullptr;
    return text && text->enabled() ? platform::plainText(text->text) : std::string();
}

// "Mara — seeds: 32", or nothing when the screen shows no total for that side.
std::string totalLine(Engine& engine, bool humain) {
    const auto& [nameLabel, totalLabel] = kSideTotals[humain ? 0 : 1];
    std::string total = shownText(engine, totalLabel);
    if (total.empty()) return {};
    std::string name = shownText(engine, nameLabel);
    // A side whose name is not shown still gets its total, under a general name in the player's
    // language.
    if (name.empty()) name = frontend::Lang::Get(engine, humain ? "game.terminal.joueurdubas" : "game.terminal.joueurduhaut");
    return "  " + name + " — " + frontend::Lang::Get(engine, "game.terminal.graines") + ": " + total + "\n";
}

// Terminal columns a text takes: East Asian wide characters take two.
std::size_t displayWidth(const std::string& utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence; the text is taken to be valid UTF-8.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the lead byte. For E5 88 97 the length is 3 and the mask 0F,
        // leaving 5; the two next bytes bring it to 5217, which is in a wide range and takes two
        // columns.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // The bound on `i + k` keeps a sequence cut short at the end from being read past the
        // text.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

std::string lower(std::string s) {
    // tolower needs a value that fits an unsigned char, hence the parameter's type; a plain char
    // may be negative.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

std::string renderBoard(Engine& engine) {
    if (!anyHole(engine)) return {};
    std::ostringstream out;
    // The side marks are the command's own ("h 0 3", "ia 1 7"); the words are the player's language.
    const std::string rowWord = frontend::Lang::Get(engine, "game.terminal.rangee");
    const std::string columnWord = frontend::Lang::Get(engine, "game.terminal.colonne");
    // Both words are padded to the wider one, at least three columns, so that the numbers line up
    // with the cells whatever the language.
    const std::size_t wordWidth = std::max<std::size_t>({3, displayWidth(rowWord), displayWidth(columnWord)});
    auto prefix = [&](bool humain, const std::string& word) {
        return std::string("  ") + (humain ? "H  " : "IA ") + word + std::string(wordWidth - displayWidth(word), ' ');
    };
    // The player's own side at the bottom, its columns left to right: for the blue player of an online
    // match the picture is turned, and so is this board.
    const bool humainEnBas = !pictureTurned(engine);
    auto row = [&](bool humain, int r) {
        out << prefix(humain, rowWord) << " " << r << " ";
        // The bottom side runs 0 to 7 and the top side 7 to 0. With the picture not turned, the
        // leftmost cell of the IA rows is therefore column 7.
        for (int i = 0; i < 8; ++i) out << " " << cell(countOf(engine, humain, r, humain == humainEnBas ? i : 7 - i));
        out << "\n";
    };
    auto columns = [&](bool humain) {
        out << prefix(humain, columnWord) << "   ";
        // Five spaces and a digit take six columns, like a space and a padded cell in a row.
        for (int i = 0; i < 8; ++i) out << "     " << (humain == humainEnBas ? i : 7 - i);
        out << "\n";
    };
    const bool enHaut = !humainEnBas;
    out << totalLine(engine, enHaut);
    columns(enHaut);
    // Row 1 is outermost on both sides, so the two rows 0 face each other across the dashes.
    row(enHaut, 1);
    row(enHaut, 0);
    out << "  " << std::string(58, '-') << "\n";
    row(humainEnBas, 0);
    row(humainEnBas, 1);
    columns(humainEnBas);
    out << totalLine(engine, humainEnBas);
    return out.str();
}

// Accepts an object name in any case, or a side, a row and a column: "IA 1 7" gives
// holeName(false, 1, 7). Anything else gives nullopt.
std::optional<std::string> holeInCommand(const std::string& command) {
    std::string c = lower(command);
    for (bool humain : {true, false})
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 8; ++column)
                if (c == lower(holeName(humain, row, column))) return holeName(humain, row, column);
    std::istringstream in(c);
    std::string side, extra;
    int row = -1, column = -1;
    // A fourth word refuses the command, so "h 0 3 x" is not taken for "h 0 3".
    if (!(in >> side >> row >> column) || (in >> extra)) return std::nullopt;
    bool humain = side == "h" || side == "humain";
    if (!humain && side != "ia" && side != "bot") return std::nullopt;
    if (row < 0 || row > 1 || column < 0 || column > 7) return std::nullopt;
    return holeName(humain, row, column);
}

bool belongsToBoard(const GameObject& object) {
    const std::string& name = object.name();
    auto startsWith = [&](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
    auto isCoordinates = [&](std::size_t at) {
        // The length is tested first, so neither index can pass the end. In "TrouH03" the digits
        // start at 5 and the size is 7, just enough.
        return name.size() >= at + 2 && (name[at] == '0' || name[at] == '1') && name[at + 1] >= '0' && name[at + 1] <= '7';
    };
    // A hole or its touch target ("TrouH03", "TrouH03x"), or a count label ("TH03", "TIA03").
    if (startsWith("TrouIA")) return isCoordinates(6);
    if (startsWith("TrouH")) return isCoordinates(5);
    // Labels need the exact length, while the hole names above may carry a suffix for their touch
    // target.
    if (startsWith("TIA")) return name.size() == 5 && isCoordinates(3);
    if (startsWith("TH")) return name.size() == 4 && isCoordinates(2);
    return false;
}

bool isSideTotal(const GameObject& object) {
    const std::string& name = object.name();
    // Not in the table, because renderBoard() never prints it, yet still recognised as a total.
    if (name == "NbPionBasIaText") return true;
    for (const auto& labels : kSideTotals)
        for (const char* label : labels)
            if (name == label) return true;
    return false;
}

} // namespace semailles::app
