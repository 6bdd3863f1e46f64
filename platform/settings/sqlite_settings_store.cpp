/*
 * Answers reads from an in-memory mirror and writes each change through to an SQLite file. open()
 * checks and configures the connection, then prepareAndLoad() compiles the statements and fills
 * the mirror. A setter changes the mirror first and calls saveKey(), which stores the row at once
 * or queues the key in unsaved_. saveUnsaved() writes the queue in one SQL transaction, with the
 * values the mirror holds at that moment. execute() leaves its error text in stepError_ for
 * fail(), so no other statement may be executed between the two.
 */
#include "platform/settings/sqlite_settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

namespace semailles::platform {
namespace {

// The type column: which alternative of SettingValue the row holds.
enum StoredType : int { storedInt = 1, storedFloat = 2, storedText = 3 };

std::string errorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The connection's message describes its latest call, which may have succeeded although rc is
    // an error; the general text for rc is used then.
    if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// Runs SQL that returns no rows worth keeping; an empty text when it succeeded.
std::string run(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? std::string() : errorText(db, rc);
}

// Runs a query whose first row's first column is a text, and gives it back (or the error).
std::pair<std::string, std::string> queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::pair<std::string, std::string> result;
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // The column's bytes belong to the statement and are freed by sqlite3_finalize, so they
        // are copied first. A query without any row leaves both texts empty.
        result.first = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    } else if (rc != SQLITE_DONE) {
        result.second = errorText(db, rc);
    }
    sqlite3_finalize(statement);
    return result;
}

bool isLockedOut(sqlite3* db) {
    int code = sqlite3_errcode(db);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Checks the file and sets the connection up; an empty text when the store can use it.
// Everything that may refuse the file runs before anything is written to it.
std::string configure(sqlite3* db, SettingsDurability durability) {
    // SQLite falls back to a read-only connection when the system forbids writing, so a successful
    // open does not prove that the file can be written.
    if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";
    // In milliseconds: a lock held elsewhere is retried for about a quarter of a second before the
    // call gives up.
    sqlite3_busy_timeout(db, 250);
    // Hold the lock for the connection's life: one store owns the file, and the write-ahead log
    // then keeps its index in this process's memory instead of a shared-memory file.
    if (auto error = run(db, "PRAGMA locking_mode=EXCLUSIVE"); !error.empty()) return error;

    // This reads the file's pages, so a foreign file or a held lock comes back as an error, while
    // damage comes back as a text other than "ok".
    auto [check, checkError] = queryText(db, "PRAGMA quick_check");
    if (!checkError.empty()) {
        if (isLockedOut(db)) return "the file is in use by another store: " + checkError;
        return "the file is not a readable settings database: " + checkError;
    }
    if (check != "ok") {
        // The report lists every damaged page, one a line: the first few say enough.
        std::replace(check.begin(), check.end(), '\n', ' ');
        if (check.size() > 200) check = check.substr(0, 200) + "...";
        return "the file is damaged: " + check;
    }

    auto [version, versionError] = queryText(db, "PRAGMA user_version");
    if (!versionError.empty()) return versionError;
    int schema = 0;
    std::from_chars(version.data(), version.data() + version.size(), schema);
    // A new file has user_version 0, which passes and is raised to 1 by the batch below; a file at
    // 2 is refused here, before the journal mode or the table is touched.
    if (schema > SqliteSettingsStore::schemaVersion) {
        return "the file was written by a newer version (schema " + version + ")";
    }

    auto [mode, modeError] = queryText(db, "PRAGMA journal_mode=WAL");
    if (!modeError.empty()) return modeError;
    if (mode != "wal") return "the file cannot use a write-ahead log (journal mode " + mode + ")";
    const char* synchronous =
        durability == SettingsDurability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (auto error = run(db, synchronous); !error.empty()) return error;

    // One transaction, so the table and its version number appear together or not at all. On an
    // existing file the table is left as it is.
    const std::string create = "BEGIN EXCLUSIVE;"
                               "CREATE TABLE IF NOT EXISTS settings("
                               "  key BLOB PRIMARY KEY NOT NULL,"
                               "  type INTEGER NOT NULL,"
                               "  value"
                               ") WITHOUT ROWID;"
                               "PRAGMA user_version=" +
                               std::to_string(SqliteSettingsStore::schemaVersion) + ";COMMIT;";
    std::string error = run(db, create.c_str());
    if (!error.empty()) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (isLockedOut(db)) return "the file is in use by another store: " + error;
    }
    return error;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must stay alive until
// execute() has stepped the statement and cleared its bindings.
void bindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind NULL instead of an empty blob.
    sqlite3_bind_blob64(statement, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC);
}

// The row's value as the type it claims, or nothing when the row does not hold what its type says.
std::optional<SettingValue> readValue(sqlite3_stmt* row) {
    // Columns follow the SELECT in prepareAndLoad(): 0 is the key, 1 the type, 2 the value.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    int valueType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
    case storedInt: {
        if (valueType != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = sqlite3_column_int64(row, 2);
        // A row claiming an int but holding 2147483648 is rejected here; the cast would otherwise
        // turn it into another number.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return SettingValue(static_cast<std::int32_t>(value));
    }
    case storedFloat:
        // SQLite stores NaN as NULL.
        if (valueType == SQLITE_NULL) return SettingValue(std::numeric_limits<float>::quiet_NaN());
        // A whole number is accepted too: a stored 3 reads as 3.0f.
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return std::nullopt;
        return SettingValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case storedText: {
        if (valueType != SQLITE_BLOB && valueType != SQLITE_TEXT) return std::nullopt;
        // SQLite returns a null pointer for an empty blob, hence the length 0 below, which gives
        // an empty string.
        const void* bytes = sqlite3_column_blob(row, 2);
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 2));
        return SettingValue(std::string(static_cast<const char*>(bytes), bytes != nullptr ? size : 0));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsOpen SqliteSettingsStore::open(const std::filesystem::path& file, SettingsDurability durability,
                                             Log* log) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so callers must keep to one thread
    // at a time. EXRESCODE puts the extended result codes into the error texts.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    std::string error = rc == SQLITE_OK ? configure(db, durability) : errorText(db, rc);
    if (!error.empty()) {
        // A failed open can still hand back a connection, which has to be closed as well.
        sqlite3_close(db);
        return {nullptr, error};
    }
    // From here the store owns db: if loading fails, its destructor closes the connection.
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, file, log));
    error = store->prepareAndLoad();
    if (!error.empty()) return {nullptr, error};
    return {std::move(store), {}};
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::filesystem::path file, Log* log)
    : db_(db), file_(std::move(file)), log_(log) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    // Last attempt to save. After a failed prepareAndLoad() nothing is unsaved, so statements that
    // were never prepared are not stepped.
    if (unsavedChanges() > 0 && !saveUnsaved() && log_ != nullptr) {
        log_->error("settings: " + std::to_string(unsavedChanges()) + " changes could not be saved to " +
                    file_.string() + " and are lost");
    }
    // sqlite3_close refuses to close a connection that still has statements, and the members would
    // only be destroyed after this body, so they are finalized by hand first.
    upsert_.reset();
    remove_.reset();
    removeAll_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    sqlite3_close(db_);
}

std::string SqliteSettingsStore::prepareAndLoad() {
    auto prepare = [this](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK ? std::string() : errorText(db_, rc);
    };
    for (auto [sql, statement] : {
             std::pair{"INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", &upsert_},
             std::pair{"DELETE FROM settings WHERE key = ?1", &remove_},
             std::pair{"DELETE FROM settings", &removeAll_},
             std::pair{"BEGIN IMMEDIATE", &begin_},
             std::pair{"COMMIT", &commit_},
             std::pair{"ROLLBACK", &rollback_},
         }) {
        if (auto error = prepare(sql, *statement); !error.empty()) return error;
    }

    Statement select;
    // Keys this store did not write as blobs are not its rows.
    if (auto error = prepare("SELECT key, type, value FROM settings WHERE typeof(key) = 'blob'", select);
        !error.empty())
        return error;
    int ignored = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::optional<SettingValue> value = readValue(select.get());
        if (!value) {
            // The row itself stays in the file until its key is set again or everything is erased.
            ++ignored;
            continue;
        }
        const void* bytes = sqlite3_column_blob(select.get(), 0);
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0));
        // Goes straight to the mirror and not through saveKey(), so loading writes nothing back.
        mirror_.set(std::string_view(static_cast<const char*>(bytes), bytes != nullptr ? size : 0),
                    std::move(*value));
    }
    if (rc != SQLITE_DONE) return "the file is not a readable settings database: " + errorText(db_, rc);
    if (ignored > 0 && log_ != nullptr) {
        log_->warning("settings: " + std::to_string(ignored) + " rows of " + file_.string() +
                      " do not hold what their type says; they read as absent");
    }
    return {};
}

void SqliteSettingsStore::setInt(std::string_view key, std::int32_t value) {
    // The mirror has to change first, because store() takes the value from it.
    mirror_.setInt(key, value);
    saveKey(key);
}

void SqliteSettingsStore::setFloat(std::string_view key, float value) {
    mirror_.setFloat(key, value);
    saveKey(key);
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
    mirror_.setString(key, value);
    saveKey(key);
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
    // Nothing to write when the key is neither in memory nor waiting to be saved.
    if (!mirror_.hasKey(key) && !unsaved_.contains(key)) return;
    mirror_.deleteKey(key);
    // A delete that failed earlier left its key in unsaved_ with no value in the mirror, so
    // deleting it again retries the write.
    saveKey(key);
}

void SqliteSettingsStore::deleteAll() {
    mirror_.deleteAll();
    if (depth_ > 0) {
        // Replayed at the transaction's end, with every key set since.
        unsaved_.clear();
        unsavedErase_ = true;
        return;
    }
    // An empty table also settles whatever was waiting, since the mirror is empty too; the queue
    // and both flags can be reset.
    if (execute(removeAll_.get())) {
        unsaved_.clear();
        unsavedErase_ = false;
        savedTogether_ = false;
        lastError_.clear();
    } else {
        fail("erasing all settings");
        // The erase replaces the older pending keys: with three of them waiting, unsavedChanges()
        // goes from 3 to 1.
        unsaved_.clear();
        unsavedErase_ = true;
    }
}

void SqliteSettingsStore::transaction(const std::function<void()>& fn) {
    // The outermost transaction saves on the way out, also when fn throws: what the mirror then
    // holds for the keys fn wrote is what they held before.
    struct Save {
        SqliteSettingsStore& store;
        ~Save() {
            // Only the return to depth 0 saves. If that is refused, the keys stay queued and
            // savedTogether_ makes later writes join them. Nothing is thrown or returned for it;
            // lastError() and unsavedChanges() tell the caller.
            if (--store.depth_ == 0 && !store.saveUnsaved()) store.savedTogether_ = true;
        }
    };
    ++depth_;
    Save save{*this};
    mirror_.transaction(fn);
}

void SqliteSettingsStore::flush() {
    if (depth_ > 0) return;
    saveUnsaved();
    // Runs even if the save above failed, since commits already in the log can still be moved into
    // the database file. TRUNCATE then cuts the log to zero length.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The checkpoint does not pass through execute(), so the text that fail() reads is set
        // here.
        stepError_ = errorText(db_, rc);
        fail("checkpointing the write-ahead log");
    }
}

bool SqliteSettingsStore::store(std::string_view key) {
    const SettingValue* value = mirror_.find(key);
    // The mirror decides between writing and deleting, so the queue needs only keys: one set to 1
    // and then 2 inside a transaction is written once, as 2.
    sqlite3_stmt* statement = value != nullptr ? upsert_.get() : remove_.get();
    bindBytes(statement, 1, key);
    if (value != nullptr) {
        if (const auto* number = std::get_if<std::int32_t>(value)) {
            sqlite3_bind_int(statement, 2, storedInt);
            sqlite3_bind_int(statement, 3, *number);
        } else if (const auto* real = std::get_if<float>(value)) {
            sqlite3_bind_int(statement, 2, storedFloat);
            // Widening a float to a double is exact, so the cast in readValue() gives the same
            // number back.
            sqlite3_bind_double(statement, 3, *real);
        } else {
            sqlite3_bind_int(statement, 2, storedText);
            bindBytes(statement, 3, std::get<std::string>(*value));
        }
    }
    return execute(statement);
}

void SqliteSettingsStore::saveKey(std::string_view key) {
    // After a refused transaction, a key it wrote must not reach the disk without the others.
    if (depth_ > 0 || savedTogether_) {
        unsaved_.emplace(key);
        // Outside a transaction this retries the whole refused group, now including this key.
        if (depth_ == 0) saveUnsaved();
        return;
    }
    // Without an explicit BEGIN, SQLite commits this single statement by itself.
    if (store(key)) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
        // The error stays while other changes are still waiting.
        if (unsavedChanges() == 0) lastError_.clear();
    } else {
        fail("saving key \"" + std::string(key) + "\"");
        // Only the key is queued; its value is in the mirror. Failing twice on one key still
        // counts as one unsaved change. Later writes of other keys do not retry it; a flush, a
        // transaction or the destructor does.
        unsaved_.emplace(key);
    }
}

bool SqliteSettingsStore::saveUnsaved() {
    if (unsavedChanges() == 0) return true;
    bool saved = execute(begin_.get());
    if (saved && unsavedErase_) {
        // The erase is replayed, then everything set since.
        saved = execute(removeAll_.get());
        // Walks the whole mirror and not just unsaved_: a key stored singly after a failed erase
        // is no longer queued, and the replayed erase would lose it.
        for (const std::string& key : mirror_.keys()) {
            if (!saved) break;
            saved = store(key);
        }
    } else {
        for (const std::string& key : unsaved_) {
            if (!saved) break;
            // Calls store() and not saveKey(), which would change unsaved_ during the loop.
            saved = store(key);
        }
    }
    if (saved) saved = execute(commit_.get());
    if (!saved) {
        // Reported before the rollback, whose own failure would overwrite stepError_. The queue
        // and the flags are left as they are for the next attempt.
        fail("saving " + std::to_string(unsavedChanges()) + " unsaved settings changes");
        // Autocommit is 0 only while a transaction is open. BEGIN may have failed, or SQLite may
        // have rolled back by itself after the error, and a ROLLBACK would then fail.
        if (sqlite3_get_autocommit(db_) == 0) execute(rollback_.get());
        return false;
    }
    unsaved_.clear();
    unsavedErase_ = false;
    savedTogether_ = false;
    lastError_.clear();
    return true;
}

bool SqliteSettingsStore::execute(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!done) stepError_ = errorText(db_, rc);
    sqlite3_reset(statement);
    // A reset keeps the bindings, so they are cleared to drop pointers to bytes the caller may
    // free.
    sqlite3_clear_bindings(statement);
    return done;
}

void SqliteSettingsStore::fail(std::string_view what) {
    lastError_ = std::string(what) + ": " + stepError_;
    if (log_ != nullptr) log_->error("settings: " + lastError_ + " in " + file_.string());
}

} // namespace semailles::platform
