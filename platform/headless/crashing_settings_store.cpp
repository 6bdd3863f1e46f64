/*
 * Applies writes to live_, which also serves the reads, and copies it whole to disk_ after a lone
 * write or the outermost transaction, until the kill.
 */
#include "platform/headless/crashing_settings_store.h"

namespace semailles::platform {

void CrashingSettingsStore::setInt(std::string_view key, std::int32_t value) {
    live_.setInt(key, value);
    wrote();
}

void CrashingSettingsStore::setFloat(std::string_view key, float value) {
    live_.setFloat(key, value);
    wrote();
}

void CrashingSettingsStore::setString(std::string_view key, std::string_view value) {
    live_.setString(key, value);
    wrote();
}

void CrashingSettingsStore::deleteKey(std::string_view key) {
    // An absent key returns before wrote(), so it does not shift the count.
    if (!live_.hasKey(key)) return;
    live_.deleteKey(key);
    wrote();
}

void CrashingSettingsStore::deleteAll() {
    live_.deleteAll();
    wrote();
}

void CrashingSettingsStore::transaction(const std::function<void()>& fn) {
    struct End {
        CrashingSettingsStore& store;
        // A destructor, so that the depth is restored even when fn throws.
        ~End() {
            if (--store.depth_ == 0) store.commit();
        }
    };
    ++depth_;
    End end{*this};
    live_.transaction(fn);
}

void CrashingSettingsStore::wrote() {
    ++writes_;
    if (depth_ == 0) commit();
}

// A commit after the kill, or of a transaction the kill fell in, never reaches the disk.
void CrashingSettingsStore::commit() {
    // The write is counted before this check: with killedAt_ = 3, disk_ stays as write 2 left it.
    if (!killed()) disk_ = live_;
}

bool sameSettings(const MemorySettingsStore& a, const MemorySettingsStore& b) {
    // With equal sizes, checking the keys of a alone is enough.
    if (a.size() != b.size()) return false;
    for (const std::string& key : a.keys()) {
        const SettingValue* other = b.find(key);
        if (other == nullptr || *other != *a.find(key)) return false;
    }
    return true;
}

} // namespace semailles::platform
