#pragma once

#include "platform/services/settings_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace semailles::frontend {

// The stored language the player chose with a button, kept across runs.
inline constexpr std::string_view kLangueChoisieKey = "langueChoisie";

// The language of the run's first load: the player's choice of this run, else the device
// language; a choice stored by an earlier run overrides both.
std::string firstLoadLanguageName(const std::optional<std::string>& langueChoisie,
                                  const platform::SettingsStore& settings, std::string_view deviceLanguage);

// The language of a reload after a button: the choice of this run, else the device language.
std::string reloadLanguageName(const std::optional<std::string>& langueChoisie, std::string_view deviceLanguage);

} // namespace semailles::frontend
