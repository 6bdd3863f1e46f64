/*
 * Chooses the language name: at first load a stored setting beats the run's choice, while a reload
 * ignores the setting and takes the run's choice, else the device language.
 */
#include "frontend/lang/language_choice.h"

namespace semailles::frontend {

std::string firstLoadLanguageName(const std::optional<std::string>& langueChoisie,
                                  const platform::SettingsStore& settings, std::string_view deviceLanguage) {
    if (settings.hasKey(kLangueChoisieKey)) return settings.getString(kLangueChoisieKey);
    return reloadLanguageName(langueChoisie, deviceLanguage);
}

std::string reloadLanguageName(const std::optional<std::string>& langueChoisie, std::string_view deviceLanguage) {
    return langueChoisie ? *langueChoisie : std::string(deviceLanguage);
}

} // namespace semailles::frontend
