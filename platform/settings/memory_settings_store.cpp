/*
 * Keeps typed values in one sorted map and makes grouped writes reversible through an undo log.
 * Inside a transaction, setters and deletions record what a key held before they touch the map. A
 * transaction that throws plays the log backwards to where it began, and the log is emptied when
 * the outermost one ends.
 */
#include "platform/settings/memory_settings_store.h"

namespace semailles::platform {

template <class T> T MemorySettingsStore::get(std::string_view key) const {
    const SettingValue* value = find(key);
    if (value == nullptr) return T{};
    // No conversion between types: a key set to 2.5 by setFloat reads as 0 through getInt.
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : T{};
}

std::int32_t MemorySettingsStore::getInt(std::string_view key) const {
    return get<std::int32_t>(key);
}
float MemorySettingsStore::getFloat(std::string_view key) const {
    return get<float>(key);
}
std::string MemorySettingsStore::getString(std::string_view key) const {
    return get<std::string>(key);
}

void MemorySettingsStore::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void MemorySettingsStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool MemorySettingsStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void MemorySettingsStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        remember(key);
        values_.erase(it);
    }
}

void MemorySettingsStore::deleteAll() {
    for (const auto& entry : values_)
        remember(entry.first);
    values_.clear();
}

void MemorySettingsStore::transaction(const std::function<void()>& fn) {
    // A nested transaction starts at the log's current length, so its failure leaves the enclosing
    // one's entries alone.
    const std::size_t mark = undo_.size();
    ++depth_;
    try {
        fn();
    } catch (...) {
        undoTo(mark);
        if (--depth_ == 0) undo_.clear();
        throw;
    }
    // After a nested success the entries stay, since the enclosing transaction may still throw and
    // must undo them too.
    if (--depth_ == 0) undo_.clear();
}

void MemorySettingsStore::remember(std::string_view key) {
    if (depth_ == 0) return;
    const SettingValue* value = find(key);
    undo_.push_back({std::string(key), value != nullptr ? std::optional<SettingValue>(*value) : std::nullopt});
}

void MemorySettingsStore::undoTo(std::size_t mark) {
    // Newest first, so a key written twice ends at its oldest value: going 1, 2, 3 logs 1 then 2,
    // and restores 2, then 1.
    while (undo_.size() > mark) {
        Undo& last = undo_.back();
        if (last.before) {
            values_.insert_or_assign(std::move(last.key), std::move(*last.before));
        } else if (auto it = values_.find(last.key); it != values_.end()) {
            values_.erase(it);
        }
        undo_.pop_back();
    }
}

const SettingValue* MemorySettingsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

void MemorySettingsStore::set(std::string_view key, SettingValue value) {
    // Must precede the write, or the log would keep the new value.
    remember(key);
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

// Copies, in the map's byte order, so later writes do not affect the result.
std::vector<std::string> MemorySettingsStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_)
        result.push_back(entry.first);
    return result;
}

} // namespace semailles::platform
