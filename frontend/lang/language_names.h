#pragma once

#include <string>
#include <string_view>

namespace semailles::frontend {

// The five interface languages, named as the device reports its language.
inline constexpr std::string_view kFrench = "French";
inline constexpr std::string_view kEnglish = "English";
inline constexpr std::string_view kSpanish = "Spanish";
inline constexpr std::string_view kJapanese = "Japanese";
inline constexpr std::string_view kRussian = "Russian";

// The language file of a language name; any language without a file of its own reads English.
std::string languageFileName(std::string_view languageName);

} // namespace semailles::frontend
