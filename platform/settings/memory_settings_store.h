#pragma once

#include "platform/services/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace semailles::platform {

// One stored value; the alternative held is the value's type.
using SettingValue = std::variant<std::int32_t, float, std::string>;

// The settings store kept in memory only: the headless store of tests, the fallback when the
// settings file cannot be opened, and the read mirror of SqliteSettingsStore.
class MemorySettingsStore final : public SettingsStore {
  public:
    std::int32_t getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void flush() override {}
    // Nothing is durable here; the transaction undoes fn's writes when fn throws, as every store does.
    void transaction(const std::function<void()>& fn) override;

    // The value under key, or nullptr when absent.
    const SettingValue* find(std::string_view key) const;
    void set(std::string_view key, SettingValue value);
    std::vector<std::string> keys() const;
    std::size_t size() const { return values_.size(); }

  private:
    // A key's value before a write made inside a transaction; none when it was absent.
    struct Undo {
        std::string key;
        std::optional<SettingValue> before;
    };

    template <class T> T get(std::string_view key) const;
    // Inside a transaction, keeps what the key holds before it is written.
    void remember(std::string_view key);
    void undoTo(std::size_t mark);

    std::map<std::string, SettingValue, std::less<>> values_;
    int depth_ = 0;
    std::vector<Undo> undo_;
};

} // namespace semailles::platform
