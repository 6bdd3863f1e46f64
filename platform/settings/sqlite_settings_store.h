#pragma once

#include "platform/services/log.h"
#include "platform/services/settings_store.h"
#include "platform/settings/memory_settings_store.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace semailles::platform {

// How far a committed write is guaranteed to survive.
enum class SettingsDurability {
    // Every commit is synced to the disk (WAL, synchronous=FULL): it survives the process being
    // killed and a power loss. One fsync per write.
    PowerLoss,
    // Commits reach the operating system but are not synced (WAL, synchronous=NORMAL): they
    // survive the process being killed, not a power loss; the file stays consistent either way.
    ProcessCrash,
};

class SqliteSettingsStore;

// The result of opening the settings file: a store, or the reason it could not be opened.
struct SqliteSettingsOpen {
    std::unique_ptr<SqliteSettingsStore> store; // null when the file could not be opened
    std::string error;                          // why, when store is null
};

// The settings store kept in an SQLite file: table settings(key BLOB, type, value), one row per key.
//
// - Keys and texts are bound as BLOBs, so they are compared and kept byte for byte: nothing is
//   normalised, "kpâ" and "kpa" are two keys. The type is stored beside the value; a read with
//   another type, or of a row that does not hold what its type says, gives the type's default.
// - Every set or delete is one transaction, committed before the call returns, except inside
//   transaction(fn): fn's writes are kept in memory and saved in one SQLite transaction at the end of
//   the outermost one. A refused commit leaves none of them on the disk and all of them unsaved; the
//   next save writes them together again.
// - The connection holds the file's lock for its whole life (locking_mode=EXCLUSIVE), so one game
//   owns its settings; a second opener fails cleanly. This makes the in-memory mirror the truth,
//   and reads never touch the disk.
// - A write that the disk refuses (disk full, I/O error) is not silent: it is logged as an error,
//   lastError() and unsavedChanges() report it, and the value stays in memory, so the running game
//   reads back what it wrote. flush() and the destructor try to save such changes again.
//
// Not thread-safe; the game uses it from the main thread only.
class SqliteSettingsStore final : public SettingsStore {
  public:
    // Opens or creates the file. Fails, without touching the file, when it is not an SQLite
    // database, is damaged, is read-only, is locked by another store, or was written by a newer
    // schema. log, when given, must outlive the store; it receives the write failures.
    static SqliteSettingsOpen open(const std::filesystem::path& file,
                                   SettingsDurability durability = SettingsDurability::PowerLoss,
                                   Log* log = nullptr);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::int32_t getInt(std::string_view key) const override { return mirror_.getInt(key); }
    float getFloat(std::string_view key) const override { return mirror_.getFloat(key); }
    std::string getString(std::string_view key) const override { return mirror_.getString(key); }

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override { return mirror_.hasKey(key); }
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    // Saves any change a failed write left in memory only, then checkpoints the write-ahead log
    // into the database file. Inside a transaction, the transaction's end saves instead.
    void flush() override;
    void transaction(const std::function<void()>& fn) override;

    // The number of keys whose last change is in memory only (a whole-store erase counts as one).
    std::size_t unsavedChanges() const { return unsaved_.size() + (unsavedErase_ ? 1 : 0); }
    // The last disk error, empty when none has happened since the last successful save of all.
    const std::string& lastError() const { return lastError_; }
    const std::filesystem::path& file() const { return file_; }

    static constexpr int schemaVersion = 1;

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqliteSettingsStore(sqlite3* db, std::filesystem::path file, Log* log);
    std::string prepareAndLoad();

    // Writes the key's mirror value (or its absence) to the file; false on a disk error.
    bool store(std::string_view key);
    void saveKey(std::string_view key);
    bool saveUnsaved();
    // Steps and resets the statement; on failure keeps the error text for fail().
    bool execute(sqlite3_stmt* statement);
    // Records and logs the last failed step.
    void fail(std::string_view what);

    sqlite3* db_;
    std::filesystem::path file_;
    Log* log_;
    MemorySettingsStore mirror_;
    std::set<std::string, std::less<>> unsaved_;
    bool unsavedErase_ = false;
    int depth_ = 0;              // transactions under way
    bool savedTogether_ = false; // a transaction's commit was refused: what is unsaved is saved as one
    std::string lastError_;
    std::string stepError_;
    Statement upsert_, remove_, removeAll_, begin_, commit_, rollback_;
};

} // namespace semailles::platform
