#pragma once

#include "history/match_history.h"
#include "platform/services/log.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace semailles::history {

// The history file's name, beside the settings in the user data folder.
inline constexpr const char* historyFileName = "history.sqlite3";

class SqliteMatchHistory;

struct SqliteHistoryOpen {
    std::unique_ptr<SqliteMatchHistory> history; // null when the file could not be opened
    std::string error;
};

// The history in an SQLite file: table matches(id, played_at, kind, winner, local, game), one row a
// match, `game` its match file text. Like the settings store: every add is one transaction, committed
// and synced to the disk (WAL, synchronous=FULL) before add returns, together with the removal of the
// rows beyond the bound; the connection holds the file's lock for its life. Rows that no longer read
// are passed over with a log line, never deleted.
class SqliteMatchHistory final : public MatchHistory {
  public:
    static SqliteHistoryOpen open(const std::filesystem::path& file, platform::Log* log = nullptr);
    ~SqliteMatchHistory() override;
    SqliteMatchHistory(const SqliteMatchHistory&) = delete;
    SqliteMatchHistory& operator=(const SqliteMatchHistory&) = delete;

    bool add(const MatchRecord& record) override;
    const std::vector<StoredMatch>& matches() const override { return matches_; }

    static constexpr int schemaVersion = 1;

  private:
    SqliteMatchHistory(sqlite3* db, platform::Log* log) : db_(db), log_(log) {}
    std::string load();

    sqlite3* db_;
    platform::Log* log_;
    std::vector<StoredMatch> matches_;
};

// The history in dataFolder, or in memory for this run (after an error line in log) when its file
// cannot be opened. log must outlive the history.
std::unique_ptr<MatchHistory> openMatchHistory(const std::filesystem::path& dataFolder, platform::Log& log);

} // namespace semailles::history
