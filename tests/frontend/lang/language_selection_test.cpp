/*
 * Checks the functions that go from a device locale and the stored settings to a language name,
 * and from that name to a file. The locale gives a name such as "French"; a stored choice or the
 * run's own choice may take its place, and languageFileName turns the result into "lang.fr". The
 * inputs are passed as arguments, so no engine is needed.
 */
#include "frontend/lang/language_choice.h"
#include "frontend/lang/language_names.h"
#include "frontend/lang/locale_language.h"
#include "platform/settings/memory_settings_store.h"

#include <gtest/gtest.h>

#include <map>

namespace semailles::frontend {
namespace {

// The match is exact, including case: "french" gets the English file although "French" has its
// own.
TEST(LanguageFileName, FiveLanguagesHaveTheirFileAndAnyOtherNameReadsEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"French", "lang.fr"},  {"English", "lang.en"}, {"Spanish", "lang.es"}, {"Japanese", "lang.jp"},
        {"Russian", "lang.ru"}, {"German", "lang.en"},  {"Unknown", "lang.en"}, {"", "lang.en"},
        {"french", "lang.en"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(languageFileName(name), file) << name;
}

// The code before the separator decides, whatever its case: "FR_CA" gives French, and the region
// and encoding change nothing. A language without a file still gets its own name, like German, and
// it is the file lookup that turns it into English. "C", "POSIX" and an empty locale name no
// language.
TEST(LanguageOfLocale, LanguageCodeGivesTheEnglishNameOfTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"}, {"en_US", "English"},        {"es_ES@euro", "Spanish"},
        {"ja_JP.eucJP", "Japanese"}, {"ru_RU.UTF-8", "Russian"}, {"de_DE.UTF-8", "German"},
        {"pt-BR", "Portuguese"},   {"FR_CA", "French"},          {"zh_CN.GB18030", "Chinese"},
        {"fr", "French"},          {"C", "Unknown"},             {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},      {"", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(languageNameOfLocale(locale), name) << locale;
}

// A variable set to an empty string counts as not set, so the third case falls through to LANG.
// LANGUAGE is not consulted.
TEST(DeviceLanguage, FirstLocaleSetAmongLcAllLcMessagesAndLang) {
    using Env = std::map<std::string, std::string>;
    const std::pair<Env, const char*> cases[] = {
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "Russian"},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "French"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ja_JP.UTF-8"}}, "Japanese"},
        {{{"LANGUAGE", "fr"}}, "Unknown"},
        {{}, "Unknown"},
    };
    for (const auto& [env, name] : cases) {
        const auto lookup = [&env](const char* variable) -> std::optional<std::string> {
            const auto found = env.find(variable);
            if (found == env.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(deviceLanguageFromEnvironment(lookup), name);
    }
}

// The cases build on one store, from the weakest source to the strongest. The stored choice is
// written last because it would hide the other two.
TEST(FirstLoadLanguage, StoredChoiceBeatsTheRunsChoiceWhichBeatsTheDevice) {
    platform::MemorySettingsStore settings;
    EXPECT_EQ(firstLoadLanguageName(std::nullopt, settings, "German"), "German");
    EXPECT_EQ(firstLoadLanguageName(std::string("Spanish"), settings, "German"), "Spanish");
    settings.setString(kLangueChoisieKey, "Japanese");
    EXPECT_EQ(firstLoadLanguageName(std::string("Spanish"), settings, "German"), "Japanese");
}

// The function takes no settings, so a stored choice cannot reach it; the run's choice applies,
// and the device language when there is none.
TEST(ReloadLanguage, IgnoresTheStoredChoice) {
    EXPECT_EQ(reloadLanguageName(std::string("Russian"), "French"), "Russian");
    EXPECT_EQ(reloadLanguageName(std::nullopt, "French"), "French");
}

} // namespace
} // namespace semailles::frontend
