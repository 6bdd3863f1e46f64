// The language files shipped with the game, read from the source assets.
#include "frontend/lang/lang_resources.h"
#include "frontend/lang/lang_table.h"
#include "match/kinds/boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace semailles::frontend {
namespace {

// The tests below loop over this list, so a new language is checked only once its file is named
// here.
const char* const kLanguageFiles[] = {"lang.fr", "lang.en", "lang.es", "lang.jp", "lang.ru"};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so callers must check for that themselves where it matters.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A file that cannot be read or parsed is recorded as a failure and replaced by an empty table, so
// the calling loop still goes on to the other languages.
LangTable shippedTable(const std::string& fileName) {
    const auto text = langFolderReader(SEMAILLES_LANG_DIR)(fileName);
    if (!text) {
        ADD_FAILURE() << fileName << " cannot be read";
        return {};
    }
    auto table = LangTable::parse(*text);
    if (!table) {
        ADD_FAILURE() << fileName << " does not parse";
        return {};
    }
    return std::move(*table);
}

// The keys the game looks up, kept as data next to the files.
std::vector<std::string> listedKeys() {
    // One key per line. The text comes in binary mode and is split at line feeds only, so a
    // carriage return would stay at the end of a key and no table would hold it.
    std::istringstream lines(fileText(std::filesystem::path(SEMAILLES_LANG_DIR) / "keys.txt"));
    std::vector<std::string> keys;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) keys.push_back(line);
    return keys;
}

// Every "game...." literal in the game's own sources.
std::set<std::string> keysInSources() {
    // Only these folders are searched; a new source folder must be added here for its keys to be
    // checked.
    const char* const layers[] = {"platform", "board", "ai",        "progress", "match",  "modes",
                                  "online",   "multiplayer", "worldmap", "frontend", "server", "app"};
    // The quotes are part of the match and group 1 is the key between them: "game.yes" in quotes
    // gives game.yes. A literal with any other character before its closing quote, such as a space
    // or a hyphen, does not match at all.
    const std::regex literal(R"re("(game\.[A-Za-z0-9_.]+)")re");
    std::set<std::string> keys;
    for (const char* layer : layers) {
        const std::filesystem::path root = std::filesystem::path(SEMAILLES_SOURCE_DIR) / layer;
        // The recursive iterator would throw on a folder that does not exist.
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            // Must be a named variable that outlives the loop below, because the regex iterator
            // keeps pointing into this string.
            const std::string text = fileText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                keys.insert((*it)[1]);
        }
    }
    return keys;
}

// Bytes from 0x80 up count as letters, so Cyrillic and Japanese texts in UTF-8 qualify while "15 /
// 22" does not. The unsigned char matters: isalpha is undefined for negative values.
bool hasLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

TEST(ShippedLanguageFiles, EachParsesWithEveryElementAPairOfStrings) {
    for (const char* file : kLanguageFiles) {
        const auto table = shippedTable(file);
        EXPECT_EQ(table.skippedElements(), 0u) << file;
        for (const auto& key : table.keys()) EXPECT_FALSE(table.Get(key).empty()) << file << " " << key;
    }
}

TEST(ShippedLanguageFiles, EachHoldsEveryListedKey) {
    const auto keys = listedKeys();
    // Without this, a missing or empty keys.txt would leave the loops nothing to check and the
    // test would pass.
    ASSERT_FALSE(keys.empty());
    for (const char* file : kLanguageFiles) {
        const auto table = shippedTable(file);
        for (const auto& key : keys) EXPECT_TRUE(table.contains(key)) << file << " lacks " << key;
    }
}

TEST(ShippedLanguageFiles, AllHoldTheSameKeys) {
    const auto english = shippedTable("lang.en").keys();
    // keys() comes back sorted, so the order of the entries within a file makes no difference.
    for (const char* file : kLanguageFiles) EXPECT_EQ(shippedTable(file).keys(), english) << file;
}

TEST(ShippedLanguageFiles, EveryKeyTheSourcesLookUpHasATextInEveryFile) {
    // A literal that only begins keys is a prefix completed at run time ("game.astuce.astuce" + n).
    for (const char* file : kLanguageFiles) {
        const auto table = shippedTable(file);
        const auto keys = table.keys();
        for (const auto& used : keysInSources()) {
            // The key must be strictly longer than the literal: "game.astuce.astuce" is accepted
            // if the table has, say, "game.astuce.astuce1". An exact match is left to contains().
            const bool begins = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
                return key.size() > used.size() && key.compare(0, used.size(), used) == 0;
            });
            EXPECT_TRUE(table.contains(used) || begins) << file << " lacks " << used;
        }
    }
}

// A text that says a number says it in every language.
TEST(ShippedLanguageFiles, ANumberMarkIsInEveryLanguageOrNone) {
    // English serves as the reference: each language must have the mark exactly where English has
    // it, and lack it elsewhere.
    const auto english = shippedTable("lang.en");
    for (const char* file : kLanguageFiles) {
        const auto table = shippedTable(file);
        for (const auto& key : english.keys())
            EXPECT_EQ(table.Get(key).find("{0}") != std::string::npos,
                      english.Get(key).find("{0}") != std::string::npos)
                << file << " " << key;
    }
}

TEST(ShippedLanguageFiles, NoFileCopiesTheTextsOfAnother) {
    // Names ("Avion") and figures may read the same in two languages; little else should.
    for (std::size_t a = 0; a < std::size(kLanguageFiles); ++a) {
        const auto first = shippedTable(kLanguageFiles[a]);
        // Starting at a + 1 compares each pair once and keeps a file from being compared with
        // itself.
        for (std::size_t b = a + 1; b < std::size(kLanguageFiles); ++b) {
            const auto second = shippedTable(kLanguageFiles[b]);
            std::size_t same = 0;
            for (const auto& key : first.keys())
                if (second.contains(key) && hasLetters(first.Get(key)) && first.Get(key) == second.Get(key)) ++same;
            // At most one text in twenty may be shared, computed without division: with 400 texts,
            // 20 shared ones give 400 and pass, while 21 give 420 and fail. The total includes
            // texts without letters, though these are never counted as shared.
            EXPECT_LE(same * 20, first.size()) << kLanguageFiles[a] << " and " << kLanguageFiles[b] << " share "
                                              << same << " texts";
        }
    }
}

TEST(ShippedLanguageFiles, TheSwappingBossesTextsGiveTheSwapsOwnThresholds) {
    // Told in figures, so that every language says the rule the match plays: the boss at most 22 seeds
    // after the player's move, and no swap once the player has been at 15 or fewer.
    const std::string boss = std::to_string(match::kEchangeTotalBoss);
    const std::string humain = std::to_string(match::kEchangeTotalHumain);
    // Two of the keys are taken from the boss definitions, so the test follows if a boss is given
    // another swap text.
    const std::string keys[] = {"game.histoire.presentation.griot", "game.histoire.presentation.bigboss",
                                std::string(match::bossGriot().texteEchange),
                                std::string(match::bossBigBoss().texteEchange)};
    for (const char* file : kLanguageFiles) {
        const auto table = shippedTable(file);
        for (const std::string& key : keys) {
            // The thresholds are searched for as plain digits, so a translation that spells a
            // number out in words fails here.
            const std::string text = table.Get(key);
            EXPECT_NE(text.find(boss), std::string::npos) << file << " " << key << ": " << text;
            EXPECT_NE(text.find(humain), std::string::npos) << file << " " << key << ": " << text;
        }
    }
}

} // namespace
} // namespace semailles::frontend
