/*
 * Tries the SQLite store first and falls back to an empty memory store, so the caller gets a
 * working store either way and learns of the fallback only through the log.
 */
#include "platform/settings/open_settings_store.h"

#include "platform/settings/memory_settings_store.h"

namespace semailles::platform {

std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& dataFolder, Log& log,
                                                 SettingsDurability durability) {
    std::filesystem::path file = dataFolder / settingsFileName;
    SqliteSettingsOpen opened = SqliteSettingsStore::open(file, durability, &log);
    // The explicit move is needed because a member of a local is not moved from implicitly on
    // return.
    if (opened.store) return std::move(opened.store);
    log.error("settings: cannot open " + file.string() + ": " + opened.error +
              "; settings are kept in memory for this run and will not be saved");
    return std::make_unique<MemorySettingsStore>();
}

} // namespace semailles::platform
