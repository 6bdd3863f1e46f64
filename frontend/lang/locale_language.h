#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::frontend {

// The language name of a POSIX locale ("de_DE.UTF-8" gives "German"), in English as phones
// name their language; "Unknown" for a locale without a language of the list ("C", "POSIX").
std::string languageNameOfLocale(std::string_view locale);

// Reads one environment variable; empty when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The desktop's language: the first locale set among LC_ALL, LC_MESSAGES and LANG.
std::string deviceLanguageFromEnvironment(const EnvironmentLookup& lookup);

// The process environment.
std::optional<std::string> processEnvironment(const char* name);

} // namespace semailles::frontend
