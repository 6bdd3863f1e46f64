#pragma once

#include "platform/services/private_files.h"
#include "platform/services/settings_store.h"

#include <functional>
#include <memory>

namespace semailles::platform {

// Where the files only become durable once copied elsewhere (the browser's IndexedDB), the stores
// below call `persist` after each change: after every write outside a transaction, once at the end
// of the outermost transaction (also when it throws, for the writes kept before it), never inside.
using Persist = std::function<void()>;

class PersistingSettingsStore final : public SettingsStore {
  public:
    PersistingSettingsStore(std::unique_ptr<SettingsStore> inner, Persist persist);

    std::int32_t getInt(std::string_view key) const override { return inner_->getInt(key); }
    float getFloat(std::string_view key) const override { return inner_->getFloat(key); }
    std::string getString(std::string_view key) const override { return inner_->getString(key); }
    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void flush() override;
    void transaction(const std::function<void()>& fn) override;

  private:
    void changed();

    std::unique_ptr<SettingsStore> inner_;
    Persist persist_;
    int depth_ = 0;
};

class PersistingPrivateFiles final : public PrivateFiles {
  public:
    PersistingPrivateFiles(std::unique_ptr<PrivateFiles> inner, Persist persist);

    std::optional<std::string> read(std::string_view name) const override { return inner_->read(name); }
    bool exists(std::string_view name) const override { return inner_->exists(name); }
    bool write(std::string_view name, std::string_view content) override;
    bool remove(std::string_view name) override;

  private:
    std::unique_ptr<PrivateFiles> inner_;
    Persist persist_;
};

} // namespace semailles::platform
