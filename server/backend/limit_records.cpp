/*
 * Keeps the limit records in a hash map. One mutex is held from reading the keys to storing what
 * `change` left, so two updates cannot overwrite each other's counts.
 */
#include "server/backend/limit_records.h"

namespace semailles::backend {
namespace {

// Past this many records, the ones past their time are dropped.
constexpr std::size_t kRecordsBeforeCleanup = 100'000;

} // namespace

void MemoryLimitRecords::update(const std::vector<std::string>& keys, std::int64_t nowMs, const Change& change) {
    std::lock_guard lock(mutex_);
    if (records_.size() >= kRecordsBeforeCleanup)
        std::erase_if(records_, [&](const auto& entry) { return entry.second.forgetAtMs <= nowMs; });
    std::vector<Record> records;
    for (const std::string& key : keys) {
        auto found = records_.find(key);
        records.push_back(found != records_.end() && found->second.forgetAtMs > nowMs ? found->second : Record{});
    }
    // Runs under the lock: `change` must not call update on this object, and must leave one record
    // per key.
    change(records);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (records[i].text.empty())
            records_.erase(keys[i]);
        else
            records_[keys[i]] = std::move(records[i]);
    }
}

} // namespace semailles::backend
