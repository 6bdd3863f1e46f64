#pragma once

#include "frontend/lang/lang_table.h"
#include "frontend/lang/locale_language.h"
#include "platform/services/log.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::frontend {

// The text of a language file by its name ("lang.fr"); empty when it cannot be read.
using LangFileReader = std::function<std::optional<std::string>(const std::string& fileName)>;

// Where the language files and the device language come from. The application sets the
// reader at start-up (the game's assets folder); tests give files of their own.
struct LangResources {
    static constexpr bool madeByTheWiring = true;
    LangFileReader readFile;
    std::function<std::string()> deviceLanguage = [] { return deviceLanguageFromEnvironment(processEnvironment); };
};

// Reads language files from a folder ("<assets>/lang").
LangFileReader langFolderReader(std::filesystem::path folder);

// The table of a language. A file that cannot be read or parsed falls back to the English
// file, and failing that to an empty table, so that keys show rather than the game stopping.
LangTable loadLangTable(std::string_view languageName, const LangResources& resources, platform::Log& log);

} // namespace semailles::frontend
