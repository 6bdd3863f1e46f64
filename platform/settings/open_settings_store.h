#pragma once

#include "platform/services/log.h"
#include "platform/services/settings_store.h"
#include "platform/settings/sqlite_settings_store.h"

#include <filesystem>
#include <memory>

namespace semailles::platform {

// The settings file's name in the user data folder.
inline constexpr const char* settingsFileName = "settings.sqlite3";

// The game's settings store: the SQLite file in dataFolder, or, when that file cannot be opened
// (damaged, not a database, locked by another game, written by a newer version), a store in memory
// for this run, after an error line in log saying why. The file is left as it is for the player or a
// later version to recover. Never null. log must outlive the store.
std::unique_ptr<SettingsStore>
openSettingsStore(const std::filesystem::path& dataFolder, Log& log,
                  SettingsDurability durability = SettingsDurability::PowerLoss);

} // namespace semailles::platform
