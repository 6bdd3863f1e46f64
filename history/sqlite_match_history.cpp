/*
 * Keeps the match history in SQLite and mirrors it in memory, newest first. open checks and sets
 * up the file, then load fills matches_; from then on readers see only the vector, and add writes
 * to both. Errors travel as strings, an empty one meaning success. openMatchHistory turns a failed
 * open into a memory history, so its caller gets a usable object either way.
 */
#include "history/sqlite_match_history.h"

#include "history/match_text.h"
#include "history/record_names.h"

#include <sqlite3.h>

namespace semailles::history {

namespace {

// SQLite's message is copied into the string at once, because a later call on the same connection
// may overwrite it. A null handle means that SQLite could not allocate one.
std::string errorText(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

std::string run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string() : errorText(db);
}

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement prepare(sqlite3* db, const char* sql) {
    // If preparing fails, raw stays null and the returned Statement is empty, so callers test it
    // before stepping.
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Gives the first column of the first row. No row counts as a failure, and error is written only
// then, so callers pass it in empty.
std::string firstText(sqlite3* db, const char* sql, std::string& error) {
    Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
        error = errorText(db);
        return {};
    }
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Checks the file before anything is written to it, then sets it up; empty when it can be used.
std::string configure(sqlite3* db) {
    // SQLite can fall back to a read-only connection when the file may not be written, even though
    // read-write was asked for.
    if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";
    sqlite3_busy_timeout(db, 250);
    // Set before the first read, so that the lock taken by the checks below is kept instead of
    // being dropped after each statement.
    if (auto error = run(db, "PRAGMA locking_mode=EXCLUSIVE"); !error.empty()) return error;
    std::string error;
    const std::string check = firstText(db, "PRAGMA quick_check", error);
    if (!error.empty()) return "the file is not a readable history database: " + error;
    if (check != "ok") return "the file is damaged: " + check.substr(0, 200);
    const std::string version = firstText(db, "PRAGMA user_version", error);
    if (!error.empty()) return error;
    // A new file has user_version 0 and passes; with schemaVersion 1, a file marked 2 is turned
    // away before the table is created.
    if (std::stoi(version) > SqliteMatchHistory::schemaVersion)
        return "the file was written by a newer version (schema " + version + ")";
    if (firstText(db, "PRAGMA journal_mode=WAL", error) != "wal")
        return "the file cannot use a write-ahead log";
    if (auto failed = run(db, "PRAGMA synchronous=FULL"); !failed.empty()) return failed;
    const std::string create = "BEGIN EXCLUSIVE;"
                               "CREATE TABLE IF NOT EXISTS matches("
                               "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                               "  played_at TEXT NOT NULL,"
                               "  kind TEXT NOT NULL,"
                               "  winner TEXT NOT NULL,"
                               "  local TEXT NOT NULL,"
                               "  game TEXT NOT NULL);"
                               "PRAGMA user_version=" +
                               std::to_string(SqliteMatchHistory::schemaVersion) + ";COMMIT;";
    if (auto failed = run(db, create.c_str()); !failed.empty()) {
        // A failure midway can leave the transaction open. The message is already copied into
        // failed, so the rollback cannot replace it.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    return {};
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, since the view may point into a temporary that
    // is gone before the statement is stepped.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

SqliteHistoryOpen SqliteMatchHistory::open(const std::filesystem::path& file, platform::Log* log) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    std::string error =
        sqlite3_open_v2(file.c_str(), &db, flags, nullptr) == SQLITE_OK ? configure(db) : errorText(db);
    if (!error.empty()) {
        // SQLite usually hands out a connection even when opening fails, so it has to be closed
        // here too.
        sqlite3_close(db);
        return {nullptr, error};
    }
    std::unique_ptr<SqliteMatchHistory> history(new SqliteMatchHistory(db, log));
    // From here the object owns the connection, and its destructor closes it if load fails.
    error = history->load();
    if (!error.empty()) return {nullptr, error};
    return {std::move(history), {}};
}

SqliteMatchHistory::~SqliteMatchHistory() {
    sqlite3_close(db_);
}

std::string SqliteMatchHistory::load() {
    Statement select = prepare(db_, "SELECT id, game FROM matches ORDER BY id DESC LIMIT ?1");
    if (!select) return errorText(db_);
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(kHistoryBound));
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::int64_t id = sqlite3_column_int64(select.get(), 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        MatchTextRead read = readMatchText(text != nullptr ? text : "");
        if (read.record) {
            matches_.push_back({id, std::move(*read.record)});
        } else if (log_ != nullptr) {
            log_->error("history: match " + std::to_string(id) + " does not read (line " +
                        std::to_string(read.error.line) + ": " + read.error.reason +
                        "); it is left as it is");
        }
    }
    // The loop ends on any code but a row; only SQLITE_DONE means that the whole result was read.
    return rc == SQLITE_DONE ? std::string() : errorText(db_);
}

bool SqliteMatchHistory::add(const MatchRecord& record) {
    // Used when the insert fails: the record still needs an id in memory, so 41 at the front gives
    // 42.
    std::int64_t id = matches_.empty() ? 1 : matches_.front().id + 1;
    std::string error = run(db_, "BEGIN IMMEDIATE");
    if (error.empty()) {
        Statement insert = prepare(db_, "INSERT INTO matches(played_at, kind, winner, local, game) "
                                        "VALUES(?1, ?2, ?3, ?4, ?5)");
        Statement trim = prepare(db_, "DELETE FROM matches WHERE id NOT IN "
                                      "(SELECT id FROM matches ORDER BY id DESC LIMIT ?1)");
        if (insert && trim) {
            bindText(insert.get(), 1, record.date);
            bindText(insert.get(), 2, kindName(record.kind));
            bindText(insert.get(), 3, record.winner ? board::sideName(*record.winner) : "none");
            bindText(insert.get(), 4, board::sideName(record.local));
            bindText(insert.get(), 5, writeMatchText(record));
            sqlite3_bind_int64(trim.get(), 1, static_cast<sqlite3_int64>(kHistoryBound));
            if (sqlite3_step(insert.get()) == SQLITE_DONE)
                id = sqlite3_last_insert_rowid(db_);
            else
                error = errorText(db_);
            // Runs after the insert so that the new row counts among the newest kHistoryBound; a
            // failed insert skips it.
            if (error.empty() && sqlite3_step(trim.get()) != SQLITE_DONE) error = errorText(db_);
        } else {
            error = errorText(db_);
        }
        if (error.empty()) error = run(db_, "COMMIT");
        if (!error.empty()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    keepNewest(matches_, {id, record});
    if (!error.empty() && log_ != nullptr)
        log_->error("history: the match could not be saved (" + error + "); it is kept for this run only");
    return error.empty();
}

std::unique_ptr<MatchHistory> openMatchHistory(const std::filesystem::path& dataFolder, platform::Log& log) {
    const std::filesystem::path file = dataFolder / historyFileName;
    SqliteHistoryOpen opened = SqliteMatchHistory::open(file, &log);
    if (opened.history) return std::move(opened.history);
    log.error("history: cannot open " + file.string() + ": " + opened.error +
              "; the matches of this run are kept in memory only");
    return std::make_unique<MemoryMatchHistory>();
}

} // namespace semailles::history
