/*
 * Turns a locale string into an English language name by cutting it down to its lowercase language
 * code and searching a fixed table for it. The device lookup reads its variables through a
 * function passed in and does not touch the process environment itself; processEnvironment has the
 * matching signature and does the real read.
 */
#include "frontend/lang/locale_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace semailles::frontend {
namespace {

// Keys must be lowercase, because languageCode lowers the code before the comparison.
constexpr std::array<std::pair<std::string_view, std::string_view>, 41> kLanguageOfCode{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},
    {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    {"zh", "Chinese"},
}};

// "pt_BR.UTF-8@euro" -> "pt"
std::string languageCode(std::string_view locale) {
    // Without a separator this is npos and substr keeps the whole string, so "fr" stays "fr".
    const auto end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

} // namespace

std::string languageNameOfLocale(std::string_view locale) {
    const std::string code = languageCode(locale);
    for (const auto& [known, name] : kLanguageOfCode)
        if (known == code) return std::string(name);
    return "Unknown";
}

std::string deviceLanguageFromEnvironment(const EnvironmentLookup& lookup) {
    // The first variable with a non-empty value decides, even when its language is not in the
    // table: LC_ALL=C with LANG=fr_FR gives "Unknown", not "French".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto locale = lookup(variable);
        if (locale && !locale->empty()) return languageNameOfLocale(*locale);
    }
    return "Unknown";
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

} // namespace semailles::frontend
