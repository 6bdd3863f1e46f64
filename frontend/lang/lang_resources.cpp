/*
 * Reads a language file and turns it into a table, trying English when the wanted file fails.
 * Failures are logged and returned as empty values, so callers of `loadLangTable` get a table in
 * every case.
 */
#include "frontend/lang/lang_resources.h"

#include "frontend/lang/language_names.h"

#include <fstream>
#include <sstream>

namespace semailles::frontend {
namespace {

std::optional<LangTable> readTable(const std::string& fileName, const LangResources& resources, platform::Log& log) {
    // A reader that was never set counts as an unreadable file.
    const auto text = resources.readFile ? resources.readFile(fileName) : std::nullopt;
    if (!text) {
        log.error("[Lang] language file " + fileName + " cannot be read");
        return std::nullopt;
    }
    auto table = LangTable::parse(*text);
    if (!table) {
        log.error("[Lang] language file " + fileName + " is not a JSON array of [key, text] pairs");
        return std::nullopt;
    }
    if (table->skippedElements() > 0)
        log.warning("[Lang] language file " + fileName + ": " + std::to_string(table->skippedElements()) +
                    " elements are not [key, text] pairs and were skipped");
    return table;
}

} // namespace

LangFileReader langFolderReader(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& fileName) -> std::optional<std::string> {
        std::ifstream in(folder / fileName, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream content;
        content << in.rdbuf();
        // An empty file is not an error here: it gives an empty string, which `readTable` then
        // rejects as not being a JSON array.
        if (in.bad()) return std::nullopt;
        return std::move(content).str();
    };
}

LangTable loadLangTable(std::string_view languageName, const LangResources& resources, platform::Log& log) {
    const std::string fileName = languageFileName(languageName);
    if (auto table = readTable(fileName, resources, log)) return std::move(*table);
    const std::string fallback = languageFileName(kEnglish);
    // When English itself was wanted and failed, it is not read and logged a second time.
    if (fileName != fallback)
        if (auto table = readTable(fallback, resources, log)) return std::move(*table);
    return {};
}

} // namespace semailles::frontend
