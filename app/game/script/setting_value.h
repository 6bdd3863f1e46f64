#pragma once

#include "app/game/script/script_command.h"

#include <string>
#include <string_view>

namespace semailles::platform {
class SettingsStore;
}

namespace semailles::app {

// A stored value as text. The store keeps no type beside a value, so a key reads as the first
// type that holds something: a text, else a float with a fraction, else an integer.
std::string settingValue(const platform::SettingsStore& store, std::string_view key);

// Stores `value` (already checked to read as `type`) under `key`.
void storeSetting(platform::SettingsStore& store, std::string_view key, command::ValueType type,
                  const std::string& value);

} // namespace semailles::app
