/*
 * Matches the name exactly, case included, so both "Unknown" from the locale lookup and a
 * lowercase "french" end at lang.en.
 */
#include "frontend/lang/language_names.h"

namespace semailles::frontend {

std::string languageFileName(std::string_view languageName) {
    if (languageName == kFrench) return "lang.fr";
    if (languageName == kSpanish) return "lang.es";
    if (languageName == kJapanese) return "lang.jp";
    if (languageName == kRussian) return "lang.ru";
    return "lang.en";
}

} // namespace semailles::frontend
