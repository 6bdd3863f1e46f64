#pragma once

#include "platform/services/settings_store.h"
#include "platform/settings/memory_settings_store.h"

#include <cstdint>

namespace semailles::platform {

// A store in memory that stands for a process killed at its k-th write: the running code goes on
// reading and writing as usual, while disk() stops following at that write, holding what a file would
// hold after the kill. Outside a transaction a write reaches the disk as it returns; a transaction
// reaches it at the end of the outermost one, or not at all when the kill fell inside it.
class CrashingSettingsStore final : public SettingsStore {
  public:
    // 0: never killed. Writes are counted from 1: sets, deletes of a present key and erases.
    explicit CrashingSettingsStore(std::int64_t killedAtWrite = 0) : killedAt_(killedAtWrite) {}

    std::int32_t getInt(std::string_view key) const override { return live_.getInt(key); }
    float getFloat(std::string_view key) const override { return live_.getFloat(key); }
    std::string getString(std::string_view key) const override { return live_.getString(key); }
    bool hasKey(std::string_view key) const override { return live_.hasKey(key); }

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void flush() override {}
    void transaction(const std::function<void()>& fn) override;

    // What the file would hold: every write up to the kill that was committed.
    const MemorySettingsStore& disk() const { return disk_; }
    // Writes made so far, the killed one and those after it included.
    std::int64_t writes() const { return writes_; }
    bool killed() const { return killedAt_ > 0 && writes_ >= killedAt_; }

  private:
    void wrote();
    void commit();

    std::int64_t killedAt_;
    std::int64_t writes_ = 0;
    int depth_ = 0;
    MemorySettingsStore live_;
    MemorySettingsStore disk_;
};

// Whether two stores hold the same keys with the same values and types.
bool sameSettings(const MemorySettingsStore& a, const MemorySettingsStore& b);

} // namespace semailles::platform
