/*
 * Keeps accounts, credentials, zones, push data, scores and booked matches in one SQLite database
 * behind the Store interface. Opening the store brings its schema up to date first. Reads borrow a
 * pooled connection through acquire and run at once. Changes are passed as closures to write, and
 * runBatch executes a group of them in one transaction, so what a closure leaves in its captured
 * variables counts only once write has returned without throwing. Prepared statements are cached
 * per connection and reset when their Statement ends, which must happen before the connection goes
 * back to the pool.
 */
#include "server/backend/sqlite_store.h"

#include "server/backend/board_ranks.h"
#include "server/backend/credentials.h"
#include "server/backend/group_commit.h"
#include "server/backend/zone_rules.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <variant>

namespace semailles::backend {
namespace {

// Each entry runs once, in order, inside one transaction with its version number.
const char* const kMigrations[] = {
    R"sql(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        pseudo TEXT NOT NULL UNIQUE,
        adressemail TEXT NOT NULL DEFAULT '',
        password_hash TEXT,
        nompays TEXT NOT NULL DEFAULT '',
        os TEXT NOT NULL DEFAULT '',
        idonesignal TEXT NOT NULL DEFAULT '',
        pushtoken TEXT NOT NULL DEFAULT '',
        amis TEXT NOT NULL DEFAULT '',
        victoire INTEGER NOT NULL DEFAULT 0,
        defaite INTEGER NOT NULL DEFAULT 0,
        score INTEGER NOT NULL DEFAULT 0,
        meilleurscore INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX accounts_best ON accounts (victoire DESC, defaite ASC, id ASC);
    CREATE TABLE team_counts (team TEXT PRIMARY KEY, players INTEGER NOT NULL);
    INSERT INTO team_counts VALUES ('Rouge', 0), ('Bleu', 0);
    CREATE TABLE zones (
        numero INTEGER PRIMARY KEY,
        royaumeactuelle TEXT NOT NULL,
        scorerouge INTEGER NOT NULL,
        scorebleu INTEGER NOT NULL,
        hold INTEGER NOT NULL,
        datedernierenotif TEXT NOT NULL,
        isnotifsent INTEGER NOT NULL
    );
    CREATE TABLE subscriptions (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        idonesignal TEXT NOT NULL,
        numero INTEGER NOT NULL,
        equipe TEXT NOT NULL,
        UNIQUE (idonesignal, numero)
    );
    CREATE INDEX subscriptions_by_zone ON subscriptions (numero, equipe, id);
    )sql",
    R"sql(
    CREATE TABLE games_players (name TEXT PRIMARY KEY, token_hash TEXT NOT NULL);
    CREATE TABLE games_posts (seq INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, id TEXT NOT NULL,
                              UNIQUE (name, id));
    CREATE TABLE games_scores (
        board TEXT NOT NULL,
        name TEXT NOT NULL,
        score INTEGER NOT NULL,
        seq INTEGER NOT NULL,
        PRIMARY KEY (board, name)
    );
    CREATE INDEX games_scores_rank ON games_scores (board, score DESC, seq ASC);
    )sql",
    R"sql(
    ALTER TABLE accounts ADD COLUMN lookalike_key TEXT;
    CREATE UNIQUE INDEX accounts_by_lookalike ON accounts (lookalike_key);
    CREATE INDEX accounts_by_push ON accounts (idonesignal);
    CREATE TABLE credentials (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        account_id INTEGER NOT NULL REFERENCES accounts (id),
        hash TEXT NOT NULL UNIQUE
    );
    CREATE INDEX credentials_by_account ON credentials (account_id, id);
    )sql",
    R"sql(
    CREATE TABLE push_devices (idonesignal TEXT PRIMARY KEY, token_hash TEXT NOT NULL);
    )sql",
    R"sql(
    ALTER TABLE games_players ADD COLUMN claim_hash TEXT;
    )sql",
    R"sql(
    ALTER TABLE games_players ADD COLUMN lookalike_key TEXT;
    ALTER TABLE games_players ADD COLUMN account_name TEXT;
    CREATE UNIQUE INDEX games_players_by_lookalike ON games_players (lookalike_key);
    CREATE UNIQUE INDEX games_players_by_account ON games_players (account_name);
    )sql",
    R"sql(
    CREATE TABLE push_notices (seq INTEGER PRIMARY KEY AUTOINCREMENT, idonesignal TEXT NOT NULL,
                               sender TEXT NOT NULL, payload TEXT NOT NULL);
    CREATE INDEX push_notices_by_device ON push_notices (idonesignal, seq);
    )sql",
    R"sql(
    CREATE TABLE health (id INTEGER PRIMARY KEY, checks INTEGER NOT NULL);
    INSERT INTO health VALUES (1, 0);
    )sql",
    R"sql(
    CREATE TABLE claim_allowances (
        holder TEXT NOT NULL,
        kind TEXT NOT NULL,
        spent_until INTEGER NOT NULL,
        high_victoire INTEGER NOT NULL,
        high_defaite INTEGER NOT NULL,
        high_score INTEGER NOT NULL,
        PRIMARY KEY (holder, kind)
    );
    CREATE TABLE account_teams (pseudo TEXT PRIMARY KEY, team TEXT NOT NULL);
    )sql",
    R"sql(
    CREATE INDEX push_notices_by_sender ON push_notices (sender);
    )sql",
    R"sql(
    ALTER TABLE accounts ADD COLUMN booked_victoire INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE accounts ADD COLUMN booked_defaite INTEGER NOT NULL DEFAULT 0;
    DROP INDEX accounts_best;
    CREATE INDEX accounts_best ON accounts ((victoire + booked_victoire) DESC, (defaite + booked_defaite) ASC, id ASC);
    CREATE TABLE booked_matches (
        match_id TEXT PRIMARY KEY,
        winner TEXT NOT NULL,
        loser TEXT NOT NULL,
        zone INTEGER,
        points INTEGER
    );
    )sql",
};

using Value = std::variant<std::monostate, std::int64_t, std::string_view>;

// Borrows a prepared statement from the connection's cache for one execution; the Connection
// finalizes it. Running the same SQL literal again on this connection while a Statement is alive
// would bind to a handle still in use, which SQLite refuses.
class Statement {
public:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement() {
        // The reset ends the statement's read, so an idle pooled connection does not hold on to an
        // old WAL snapshot.
        sqlite3_reset(stmt_);
        // A reset keeps the bound values, so they are cleared apart from it.
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True means a row is ready for the column readers, false that the statement has finished.
    // Other results, such as a broken constraint or a lock that outlasted the busy timeout, throw
    // with SQLite's own message.
    bool step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    }
    // Columns count from 0, bound parameters from 1. A NULL column reads as 0 here, so a caller
    // that must tell the two apart asks isNull.
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        // The text is fetched before its length, as the byte count then refers to the converted
        // UTF-8 text. Using the count keeps NUL bytes inside a value; SQL NULL becomes an empty
        // string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_;
};

// One SQLite handle and its prepared statements. NOMUTEX turns off SQLite's own locking of the
// handle, so two threads must not use it at the same time; a Lease lends it to one holder at a
// time.
class Connection {
public:
    explicit Connection(const std::string& path) {
        int rc = sqlite3_open_v2(path.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite can hand back a handle even when opening failed: it carries the error text
            // and still has to be closed. The message is copied before the close.
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("sqlite: cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, 10'000);
        // WAL lets readers run beside the writer; FULL makes every acknowledged write survive a crash.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
    }
    ~Connection() {
        // sqlite3_close refuses a handle that still has statements, so they are finalized first.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Takes SQL without parameters, which may hold several statements as the migrations do.
    // Nothing is cached.
    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw StoreError("sqlite: " + message);
        }
    }

    // Prepares or reuses the statement, binds params in order and returns it unstepped: nothing
    // runs until step is called. Pass a string literal, since the cache compares the address and a
    // reused buffer would bring back the wrong statement.
    Statement query(const char* sql, std::initializer_list<Value> params) {
        // A first use inserts a null entry. If preparing fails it stays null, and the next call
        // tries again.
        sqlite3_stmt*& stmt = cache_[sql];
        if (!stmt && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
        int i = 1;
        // SQLITE_TRANSIENT makes SQLite copy bound text, so the views need to live only until this
        // call returns.
        for (const Value& v : params) {
            int rc = SQLITE_OK;
            if (auto* n = std::get_if<std::int64_t>(&v))
                rc = sqlite3_bind_int64(stmt, i, *n);
            else if (auto* s = std::get_if<std::string_view>(&v))
                // An empty view may hold no pointer, which SQLite would store as NULL.
                rc = sqlite3_bind_text(stmt, i, s->empty() ? "" : s->data(), static_cast<int>(s->size()),
                                       SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(stmt, i);
            if (rc != SQLITE_OK) throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
            ++i;
        }
        return Statement(stmt);
    }

    // Steps to the end, because a statement is complete only when SQLite reports it done. Rows it
    // returns are dropped.
    void run(const char* sql, std::initializer_list<Value> params) {
        auto stmt = query(sql, params);
        while (stmt.step()) {
        }
    }
    // Read it straight after run, before another statement replaces the count. An INSERT ignored
    // on conflict counts 0; an UPDATE counts the rows it matched, even if their values stay the
    // same.
    int changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> cache_; // keyed by the literal's address: one entry per statement
};

class SqliteStore final : public Store {
public:
    // The migrations run before a caller can reach the store, and a failure leaves the constructor
    // as an exception. The connection used here then waits in the pool.
    explicit SqliteStore(std::string path) : path_(std::move(path)) {
        auto lease = acquire();
        migrate(*lease);
    }

    // A store that reads but cannot write (a full disk) is not well: the check writes, to disk.
    bool ping() override {
        try {
            // The row with id 1 comes from the migration that creates the table. The number itself
            // is not used here; what counts is that the commit succeeds.
            write([](Connection& db) { db.run("UPDATE health SET checks = checks + 1 WHERE id = 1", {}); });
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }

    void initZones(const ZoneMap& map) override {
        write([&](Connection& db) {
            // The inserts below can add zone rows, so a copy of the zones kept by an earlier write
            // of the batch is dropped.
            batchZones_.reset();
            for (const ZoneInfo& info : map.zones) {
                ZoneState s = initialState(info);
                // A zone that already has a row keeps its scores and owner, so this can run again
                // on a filled store. The seven values follow the column order of the table.
                db.run("INSERT OR IGNORE INTO zones VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {std::int64_t{info.numero}, teamName(s.royaumeactuelle), s.scorerouge, s.scorebleu,
                        std::int64_t{s.hold}, std::string_view(s.datedernierenotif), std::int64_t{0}});
            }
        });
    }

    // False means that the name or its look-alike key is already held, as both columns are unique.
    // The account and its first credential share one write: if the credential's hash is taken, the
    // insert throws and the new account is rolled back with it.
    bool createAccount(const NewAccount& a) override {
        bool created = false;
        write([&](Connection& db) {
            Value hash = a.passwordHash ? Value(std::string_view(*a.passwordHash)) : Value();
            // An empty key is stored as NULL, because a unique index accepts many NULLs but a
            // single empty string.
            Value key = a.lookalikeKey.empty() ? Value() : Value(std::string_view(a.lookalikeKey));
            db.run("INSERT OR IGNORE INTO accounts (pseudo, lookalike_key, adressemail, password_hash, nompays, os, "
                   "idonesignal, pushtoken) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {std::string_view(a.pseudo), key, std::string_view(a.adressemail), hash, std::string_view(a.nompays),
                    std::string_view(a.os), a.push ? std::string_view(a.push->idonesignal) : std::string_view(),
                    a.push ? std::string_view(a.push->pushtoken) : std::string_view()});
            created = db.changes() == 1;
            // Without the test of created, a request for a taken name would add its credential to
            // the account that already has that name.
            if (created && !a.credentialHash.empty())
                db.run(
                    "INSERT INTO credentials (account_id, hash) SELECT id, ? FROM accounts WHERE pseudo = ?",
                    {std::string_view(a.credentialHash), std::string_view(a.pseudo)});
        });
        return created;
    }

    std::optional<Account> findAccount(std::string_view pseudo) override {
        auto lease = acquire();
        auto stmt = lease->query("SELECT pseudo, adressemail, password_hash, idonesignal, amis, victoire, defaite, "
                                 "score, meilleurscore, booked_victoire, booked_defaite FROM accounts WHERE pseudo = ?",
                                 {pseudo});
        if (!stmt.step()) return std::nullopt;
        Account a;
        a.pseudo = stmt.text(0);
        a.adressemail = stmt.text(1);
        // NULL leaves passwordHash unset; text alone would turn it into an empty string, and an
        // account stored without a password could not be told apart.
        if (!stmt.isNull(2)) a.passwordHash = stmt.text(2);
        a.idonesignal = stmt.text(3);
        a.amis = stmt.text(4);
        a.counters = {static_cast<std::int32_t>(stmt.integer(5)), static_cast<std::int32_t>(stmt.integer(6)),
                      static_cast<std::int32_t>(stmt.integer(7)), static_cast<std::int32_t>(stmt.integer(8))};
        // Refereed results stay apart from the counters above, which updateCounters overwrites.
        // bestPlayer adds the two.
        a.booked = {stmt.integer(9), stmt.integer(10)};
        return a;
    }

    bool lookalikeTaken(std::string_view key) override {
        auto lease = acquire();
        return lease->query("SELECT 1 FROM accounts WHERE lookalike_key = ?", {key}).step();
    }

    // Gives a key to the accounts that have none, lowest id first. When two names yield the same
    // key, the first gets it and UPDATE OR IGNORE leaves the other at NULL, so a later call will
    // try that one again.
    void fillLookalikeKeys(const std::function<std::string(std::string_view)>& keyOf) override {
        std::vector<std::string> names;
        {
            // The block ends the read and returns the connection before the write starts, so the
            // batch can reuse it.
            auto lease = acquire();
            auto stmt = lease->query("SELECT pseudo FROM accounts WHERE lookalike_key IS NULL ORDER BY id", {});
            while (stmt.step()) names.push_back(stmt.text(0));
        }
        if (names.empty()) return;
        write([&](Connection& db) {
            for (const std::string& pseudo : names) {
                std::string key = keyOf(pseudo);
                if (!key.empty())
                    db.run("UPDATE OR IGNORE accounts SET lookalike_key = ? WHERE pseudo = ?",
                           {std::string_view(key), std::string_view(pseudo)});
            }
        });
    }

    // Replaces tokens that lack the h: prefix by what storedForm makes of them. Rows with the
    // prefix are skipped, so the work is not repeated on a later call as long as storedForm adds
    // it.
    void hashClearPushTokens(const std::function<std::string(std::string_view)>& storedForm) override {
        std::vector<std::pair<std::string, std::string>> clear;
        {
            auto lease = acquire();
            auto stmt = lease->query("SELECT pseudo, pushtoken FROM accounts WHERE pushtoken <> '' AND "
                                     "substr(pushtoken, 1, 2) <> 'h:'",
                                     {});
            while (stmt.step())
                clear.emplace_back(stmt.text(0), stmt.text(1));
        }
        if (clear.empty()) return;
        write([&](Connection& db) {
            for (const auto& [pseudo, token] : clear) {
                std::string stored = storedForm(token);
                // The old token is part of the condition: if updatePush stored another one since
                // the read, no row matches and the newer value stays.
                db.run("UPDATE accounts SET pushtoken = ? WHERE pseudo = ? AND pushtoken = ?",
                       {std::string_view(stored), std::string_view(pseudo), std::string_view(token)});
            }
        });
    }

    void replacePasswordHash(std::string_view pseudo, std::string_view hash) override {
        write([&](Connection& db) { db.run("UPDATE accounts SET password_hash = ? WHERE pseudo = ?", {hash, pseudo}); });
    }

    // The insert and the trimming are one write, so readers do not see the account between the
    // two.
    void addCredential(std::string_view pseudo, std::string_view hash) override {
        write([&](Connection& db) {
            db.run("INSERT INTO credentials (account_id, hash) SELECT id, ? FROM accounts WHERE pseudo = ?",
                   {hash, pseudo});
            // Ids grow with each insert, so the highest are the newest. With a limit of 3 and ids
            // 4, 7, 9 and the new 12, the subquery keeps 12, 9 and 7, and 4 is deleted. An unknown
            // pseudo gives a NULL account id, which matches nothing.
            db.run("DELETE FROM credentials WHERE account_id = (SELECT id FROM accounts WHERE pseudo = ?) AND id NOT IN "
                   "(SELECT c.id FROM credentials c JOIN accounts a ON a.id = c.account_id WHERE a.pseudo = ? "
                   "ORDER BY c.id DESC LIMIT ?)",
                   {pseudo, pseudo, std::int64_t{kCredentialsPerAccount}});
        });
    }

    std::optional<std::string> credentialOwner(std::string_view hash) override {
        auto lease = acquire();
        auto stmt = lease->query(
            "SELECT a.pseudo FROM credentials c JOIN accounts a ON a.id = c.account_id WHERE c.hash = ?", {hash});
        if (!stmt.step()) return std::nullopt;
        return stmt.text(0);
    }

    // A plain insert on a primary key: an id that already has a row makes it throw StoreError, and
    // the stored token hash stays as it was.
    void addPushDevice(std::string_view idonesignal, std::string_view tokenHash) override {
        write([&](Connection& db) {
            db.run("INSERT INTO push_devices (idonesignal, token_hash) VALUES (?, ?)", {idonesignal, tokenHash});
        });
    }

    bool queueNotice(std::string_view idonesignal, std::string_view sender, std::string_view payload,
                     const MailboxLimits& limits) override {
        bool queued = false;
        write([&](Connection& db) {
            // The writes run one at a time: counted and kept in turn.
            auto counts = db.query(
                "SELECT (SELECT count(*) FROM push_notices WHERE idonesignal = ?1), "
                "(SELECT count(*) FROM push_notices WHERE idonesignal = ?1 AND sender = ?2), "
                "(SELECT count(*) FROM push_notices WHERE sender = ?2), "
                "(SELECT count(*) FROM (SELECT 1 FROM push_notices LIMIT ?3))",
                {idonesignal, sender, static_cast<std::int64_t>(limits.inAll)});
            // An aggregate query gives one row even for an empty table, so the result of step is
            // not tested. The columns are this device's notices, those among them from this
            // sender, the sender's notices for any device, and the total. The total stops at
            // inAll: with a cap of 1000 and 5000 rows it reads 1000, which bounds the scan.
            counts.step();
            if (limits.admitOne(counts.integer(0), counts.integer(1), counts.integer(2), counts.integer(3))) {
                db.run("INSERT INTO push_notices (idonesignal, sender, payload) VALUES (?, ?, ?)",
                       {idonesignal, sender, payload});
                queued = true;
            }
        });
        return queued;
    }

    // Reads and deletes in one statement, so two callers cannot receive the same notice. RETURNING
    // promises no order, hence the seq kept with each payload for oldestFirst. If the commit
    // fails, write throws and the notices are still stored.
    std::vector<std::string> takeNotices(std::string_view idonesignal) override {
        std::vector<std::pair<std::int64_t, std::string>> taken;
        write([&](Connection& db) {
            taken.clear();
            auto stmt = db.query("DELETE FROM push_notices WHERE idonesignal = ? RETURNING seq, payload", {idonesignal});
            while (stmt.step())
                taken.emplace_back(stmt.integer(0), stmt.text(1));
        });
        return oldestFirst(std::move(taken));
    }

    std::optional<std::string> pushDeviceTokenHash(std::string_view idonesignal) override {
        auto lease = acquire();
        auto stmt = lease->query("SELECT token_hash FROM push_devices WHERE idonesignal = ?", {idonesignal});
        if (!stmt.step()) return std::nullopt;
        return stmt.text(0);
    }

    std::optional<std::string> pushIdOwner(std::string_view idonesignal) override {
        auto lease = acquire();
        // Several accounts may hold the same push id; the one with the lowest id is chosen, so
        // that repeated calls agree.
        auto stmt = lease->query("SELECT pseudo FROM accounts WHERE idonesignal = ? ORDER BY id LIMIT 1", {idonesignal});
        if (!stmt.step()) return std::nullopt;
        return stmt.text(0);
    }

    // Without push ids only os changes and the stored ids stay. The result is false when no
    // account has this name.
    bool updatePush(std::string_view pseudo, std::string_view os, const std::optional<PushIds>& push) override {
        bool found = false;
        write([&](Connection& db) {
            if (push)
                db.run("UPDATE accounts SET os = ?, idonesignal = ?, pushtoken = ? WHERE pseudo = ?",
                       {os, std::string_view(push->idonesignal), std::string_view(push->pushtoken), pseudo});
            else
                db.run("UPDATE accounts SET os = ? WHERE pseudo = ?", {os, pseudo});
            found = db.changes() == 1;
        });
        return found;
    }

    bool updateCounters(std::string_view pseudo, std::string_view os, const Counters& c) override {
        bool found = false;
        write([&](Connection& db) { found = writeCounters(db, pseudo, os, c); });
        return found;
    }

    bool updateFriends(std::string_view pseudo, std::string_view amis) override {
        bool found = false;
        write([&](Connection& db) {
            db.run("UPDATE accounts SET amis = ? WHERE pseudo = ?", {amis, pseudo});
            found = db.changes() == 1;
        });
        return found;
    }

    std::optional<Counters> bestPlayer() override {
        auto lease = acquire();
        // Most wins first, then fewest losses, then the lowest id. An account with 7 claimed and 3
        // booked wins counts 10 and passes one with 9. The sums are written as in the
        // accounts_best index, so SQLite can follow it instead of sorting the table; change the
        // two together.
        auto stmt = lease->query("SELECT victoire + booked_victoire, defaite + booked_defaite, score, meilleurscore "
                                 "FROM accounts ORDER BY victoire + booked_victoire DESC, defaite + booked_defaite ASC, "
                                 "id ASC LIMIT 1",
                                 {});
        if (!stmt.step()) return std::nullopt;
        return Counters{counterValue(stmt.integer(0)), counterValue(stmt.integer(1)), counterValue(stmt.integer(2)),
                        counterValue(stmt.integer(3))};
    }

    Team assignTeam() override {
        Team team = Team::Rouge;
        write([&](Connection& db) {
            std::int64_t rouge = 0, bleu = 0;
            {
                auto stmt = db.query("SELECT team, players FROM team_counts", {});
                while (stmt.step()) (stmt.text(0) == "Rouge" ? rouge : bleu) = stmt.integer(1);
            }
            // The smaller team gets the player and a tie goes to Rouge: with 5 in Rouge and 4 in
            // Bleu the answer is Bleu, with 5 and 5 it is Rouge. The count is read and raised
            // inside one write, so players who arrive together are placed one after the other.
            team = bleu < rouge ? Team::Bleu : Team::Rouge;
            db.run("UPDATE team_counts SET players = players + 1 WHERE team = ?", {teamName(team)});
        });
        return team;
    }

    // Unnumbered: one node serves a SQLite store, and its board holds every write it made.
    ZoneSnapshot zoneSnapshot(const ZoneMap& map) override {
        auto lease = acquire();
        return {0, readZones(*lease, map)};
    }

    // index is a position in map.zones, not a zone's numero. The snapshot holds the zones after
    // this increment and is returned once the write is committed.
    ZoneSnapshot applyZoneIncrement(const ZoneMap& map, std::size_t index, Team team, int inc) override {
        ZoneSnapshot snapshot;
        write([&](Connection& db) { snapshot = writeIncrement(db, map, index, team, inc); });
        return snapshot;
    }

    ZoneSnapshot markZoneNotified(const ZoneMap& map, int numero, std::string_view date) override {
        ZoneSnapshot snapshot;
        write([&](Connection& db) {
            // This write changes a zone row without touching the cached copy, so the copy is
            // dropped and the next increment reads the table again.
            batchZones_.reset();
            db.run("UPDATE zones SET datedernierenotif = ?, isnotifsent = 1 WHERE numero = ?",
                   {date, std::int64_t{numero}});
            // The number is used up even if the commit fails later, so numbers may skip, but this
            // store does not give one out twice.
            snapshot = {++zoneVersion_, readZones(db, map)};
        });
        return snapshot;
    }

    // The insert into booked_matches comes first and decides whether the match is new. The records
    // and the zone points follow in the same write, so if one of them fails the match id is rolled
    // back too and the report can be sent again.
    BookingOutcome bookMatch(const ZoneMap& map, const MatchBooking& b) override {
        BookingOutcome outcome;
        write([&](Connection& db) {
            outcome = {};
            // Both columns are NULL for a match without zone points. The table keeps the zone's
            // numero, while the booking carries its position in map.zones, which must be in range.
            Value zone = b.zone ? Value(std::int64_t{map.zones[b.zone->index].numero}) : Value();
            Value points = b.zone ? Value(std::int64_t{b.zone->inc}) : Value();
            db.run("INSERT INTO booked_matches VALUES (?, ?, ?, ?, ?) ON CONFLICT (match_id) DO NOTHING",
                   {std::string_view(b.matchId), std::string_view(b.winner), std::string_view(b.loser), zone, points});
            // The id was already there, so the body ends without touching the records or the
            // zones.
            if (db.changes() != 1) return;
            outcome.booked = true;
            // A name without an account matches no row, and the other side's record still changes.
            db.run("UPDATE accounts SET booked_victoire = booked_victoire + 1 WHERE pseudo = ?",
                   {std::string_view(b.winner)});
            db.run("UPDATE accounts SET booked_defaite = booked_defaite + 1 WHERE pseudo = ?",
                   {std::string_view(b.loser)});
            if (b.zone) outcome.zones = writeIncrement(db, map, b.zone->index, b.zone->team, b.zone->inc);
        });
        return outcome;
    }

    // Answers without waiting for a batch. Another report may book the match right after, so the
    // insert in bookMatch has the last word.
    bool matchBooked(std::string_view matchId) override {
        auto lease = acquire();
        return lease->query("SELECT 1 FROM booked_matches WHERE match_id = ?", {matchId}).step();
    }

    // Replaces the device's whole list; an empty numeros just clears it. The pair of device and
    // numero is unique, so numeros must not repeat a number: the insert would throw and the
    // rollback bring the old list back.
    void subscribe(std::string_view idonesignal, const std::vector<int>& numeros, Team team) override {
        write([&](Connection& db) {
            db.run("DELETE FROM subscriptions WHERE idonesignal = ?", {idonesignal});
            for (int numero : numeros)
                db.run("INSERT INTO subscriptions (idonesignal, numero, equipe) VALUES (?, ?, ?)",
                       {idonesignal, std::int64_t{numero}, teamName(team)});
        });
    }

    void unsubscribe(std::string_view idonesignal) override {
        write([&](Connection& db) { db.run("DELETE FROM subscriptions WHERE idonesignal = ?", {idonesignal}); });
    }

    std::vector<int> subscribedZones(std::string_view idonesignal) override {
        auto lease = acquire();
        auto stmt = lease->query("SELECT numero FROM subscriptions WHERE idonesignal = ? ORDER BY numero", {idonesignal});
        std::vector<int> numeros;
        while (stmt.step()) numeros.push_back(static_cast<int>(stmt.integer(0)));
        return numeros;
    }

    std::vector<std::string> subscribers(int numero, Team team) override {
        auto lease = acquire();
        // The index subscriptions_by_zone holds numero, equipe and id in this order, so the rows
        // can be read from it already sorted.
        auto stmt = lease->query("SELECT idonesignal FROM subscriptions WHERE numero = ? AND equipe = ? ORDER BY id",
                                 {std::int64_t{numero}, teamName(team)});
        std::vector<std::string> ids;
        while (stmt.step()) ids.push_back(stmt.text(0));
        return ids;
    }

    // Takes a free name, or renews the token of a name claimed earlier with the same claim hash. A
    // name stored without a claim hash has NULL there, which equals nothing in SQL, so the second
    // way does not open for it.
    bool claimGamesName(const GamesClaim& c) override {
        bool claimed = false;
        write([&](Connection& db) {
            Value claim = c.claimHash.empty() ? Value() : Value(std::string_view(c.claimHash));
            Value key = c.lookalikeKey.empty() ? Value() : Value(std::string_view(c.lookalikeKey));
            // The account name is set just when there is a look-alike key, so a new row has both
            // or neither. unkeyedGamesNames looks for the rows with neither.
            Value account = c.lookalikeKey.empty() ? Value() : Value(std::string_view(c.name));
            db.run("INSERT OR IGNORE INTO games_players (name, token_hash, claim_hash, lookalike_key, "
                   "account_name) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {std::string_view(c.name), std::string_view(c.tokenHash), claim, key, account});
            claimed = db.changes() == 1;
            if (claimed || c.claimHash.empty()) return;
            // If the insert was turned away by the look-alike key of another name, no row has this
            // name, the update matches nothing and the claim fails.
            db.run("UPDATE games_players SET token_hash = ? WHERE name = ? AND claim_hash = ?",
                   {std::string_view(c.tokenHash), std::string_view(c.name), claim});
            claimed = db.changes() == 1;
        });
        return claimed;
    }

    std::optional<std::string> gamesTokenHash(std::string_view name) override {
        auto lease = acquire();
        auto stmt = lease->query("SELECT token_hash FROM games_players WHERE name = ?", {name});
        if (!stmt.step()) return std::nullopt;
        return stmt.text(0);
    }

    std::optional<std::string> gamesAccountTokenHash(std::string_view accountName) override {
        auto lease = acquire();
        auto stmt =
            lease->query("SELECT token_hash FROM games_players WHERE account_name = ?", {accountName});
        if (!stmt.step()) return std::nullopt;
        return stmt.text(0);
    }

    std::vector<std::string> unkeyedGamesNames() override {
        auto lease = acquire();
        auto stmt = lease->query("SELECT name FROM games_players WHERE lookalike_key IS NULL AND "
                                 "account_name IS NULL ORDER BY rowid",
                                 {});
        std::vector<std::string> names;
        while (stmt.step())
            names.push_back(stmt.text(0));
        return names;
    }

    // Each key has its own update, so a clash on one does not keep the other from being stored. An
    // empty key leaves its column as it is.
    void keyGamesNames(const std::vector<GamesNameKeys>& keys) override {
        if (keys.empty()) return;
        write([&](Connection& db) {
            for (const GamesNameKeys& k : keys) {
                if (!k.lookalikeKey.empty())
                    db.run("UPDATE OR IGNORE games_players SET lookalike_key = ? WHERE name = ?",
                           {std::string_view(k.lookalikeKey), std::string_view(k.name)});
                if (!k.accountName.empty())
                    db.run("UPDATE OR IGNORE games_players SET account_name = ? WHERE name = ?",
                           {std::string_view(k.accountName), std::string_view(k.name)});
            }
        });
    }

    // Returns how many posts were new. The pair of name and post id is recorded, so a list sent
    // again adds nothing. A new id counts even when its score does not beat the stored one.
    int postScores(std::string_view name, const std::vector<ScorePost>& posts) override {
        int fresh = 0;
        write([&](Connection& db) {
            fresh = 0;
            for (const ScorePost& post : posts) {
                std::int64_t seq = 0;
                {
                    auto stmt = db.query("INSERT INTO games_posts (name, id) VALUES (?, ?) "
                                         "ON CONFLICT (name, id) DO NOTHING RETURNING seq",
                                         {name, std::string_view(post.id)});
                    // RETURNING gives a row just for a real insert: no row means this id was
                    // posted before.
                    if (!stmt.step()) continue;
                    seq = stmt.integer(0);
                    // Runs the insert to its end before the statement is reset and its seq is used
                    // below.
                    while (stmt.step()) {
                    }
                }
                ++fresh;
                // Holds one best score per board and name. Over a stored 50, a post of 40 or 50
                // changes nothing, while 60 replaces score and seq. An equal score keeps the old
                // seq and so the player's place, as ties go to the lower seq.
                db.run("INSERT INTO games_scores (board, name, score, seq) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (board, name) DO UPDATE SET score = excluded.score, seq = excluded.seq "
                       "WHERE excluded.score > games_scores.score",
                       {std::string_view(post.board), name, post.score, seq});
            }
        });
        return fresh;
    }

    BoardPage readBoard(std::string_view board, int count, std::string_view name) override {
        auto lease = acquire();
        BoardPage page;
        {
            auto stmt = lease->query("SELECT name, score FROM games_scores WHERE board = ? "
                                     "ORDER BY score DESC, seq ASC LIMIT ?",
                                     {board, std::int64_t{count}});
            while (stmt.step()) page.top.push_back({stmt.text(0), stmt.integer(1), 0});
        }
        rankInOrder(page.top);
        if (name.empty()) return page;
        // The player's place is 1 plus the number of strictly higher scores: with 90, 80, 80 and
        // 70, both at 80 are at 2 and the one at 70 is at 4. It does not depend on count, so a
        // player below the top rows gets a place too.
        auto stmt = lease->query("SELECT s.score, (SELECT COUNT(*) FROM games_scores o WHERE o.board = s.board "
                                 "AND o.score > s.score) FROM games_scores s WHERE s.board = ? AND s.name = ?",
                                 {board, name});
        if (stmt.step()) page.mine = BoardEntry{std::string(name), stmt.integer(0), stmt.integer(1) + 1};
        return page;
    }

    // ---- Bounds on what a player claims alone ----

    bool spendAllowance(std::string_view holder, std::string_view kind, const AllowanceDecision& decide) override {
        bool spent = false;
        write([&](Connection& db) {
            // Stays empty until this holder has a row for this kind, so decide must accept an
            // absent allowance.
            std::optional<Allowance> held;
            {
                auto stmt = db.query("SELECT spent_until, high_victoire, high_defaite, high_score FROM claim_allowances "
                                     "WHERE holder = ? AND kind = ?",
                                     {holder, kind});
                if (stmt.step()) held = Allowance{stmt.integer(0), {stmt.integer(1), stmt.integer(2), stmt.integer(3)}};
            }
            // decide runs inside the write, between the read and the update, so two claims of one
            // holder cannot both start from the same allowance. If it throws, the write is rolled
            // back and the exception reaches the caller.
            AllowanceChange change = decide(held);
            spent = change.accepted;
            // Accepting and keeping are separate answers: without a new state the row stays as it
            // was, and with one it is stored even if the claim was refused.
            if (!change.keep) return;
            const Allowance* next = &*change.keep;
            db.run("INSERT INTO claim_allowances VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (holder, kind) DO UPDATE SET "
                   "spent_until = excluded.spent_until, high_victoire = excluded.high_victoire, "
                   "high_defaite = excluded.high_defaite, high_score = excluded.high_score",
                   {holder, kind, next->spentUntilMs, next->highs[0], next->highs[1], next->highs[2]});
        });
        return spent;
    }

    std::optional<Team> keptTeam(std::string_view pseudo) override {
        auto lease = acquire();
        auto kept = lease->query("SELECT team FROM account_teams WHERE pseudo = ?", {pseudo});
        if (!kept.step()) return std::nullopt;
        // A stored name that parseTeam does not know reads as Rouge, as it does in keepTeam.
        return parseTeam(kept.text(0)).value_or(Team::Rouge);
    }

    // adopt matters just for an account without a team, so a caller must go by the returned team
    // and not by the one it passed. An adopted team leaves team_counts alone; a team chosen here
    // raises its count.
    Team keepTeam(std::string_view pseudo, std::optional<Team> adopt) override {
        // Kept once, read ever after: only an account's first team waits for a write.
        if (auto kept = keptTeam(pseudo)) return *kept;
        Team team = Team::Rouge;
        write([&](Connection& db) {
            {
                // Looked up again inside the write: two calls can both find nothing in the first
                // read, and the later one must take the team already stored, as its insert would
                // break the primary key.
                auto stmt = db.query("SELECT team FROM account_teams WHERE pseudo = ?", {pseudo});
                if (stmt.step()) {
                    team = parseTeam(stmt.text(0)).value_or(Team::Rouge);
                    return;
                }
            }
            if (adopt) {
                team = *adopt;
            } else {
                std::int64_t rouge = 0, bleu = 0;
                {
                    auto stmt = db.query("SELECT team, players FROM team_counts", {});
                    while (stmt.step()) (stmt.text(0) == "Rouge" ? rouge : bleu) = stmt.integer(1);
                }
                team = bleu < rouge ? Team::Bleu : Team::Rouge;
                db.run("UPDATE team_counts SET players = players + 1 WHERE team = ?", {teamName(team)});
            }
            db.run("INSERT INTO account_teams VALUES (?, ?)", {pseudo, teamName(team)});
        });
        return team;
    }

private:
    // A connection lent to one thread; connections are opened on demand and kept for reuse.
    class Lease {
    public:
        Lease(SqliteStore& store, std::unique_ptr<Connection> c) : store_(store), c_(std::move(c)) {}
        ~Lease() {
            // The connection goes back even when an exception unwinds the holder. Statements
            // declared after the lease are destroyed before it, so they are reset by then.
            std::lock_guard lock(store_.poolMutex_);
            store_.pool_.push_back(std::move(c_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection* operator->() { return c_.get(); }
        Connection& operator*() { return *c_; }

    private:
        SqliteStore& store_;
        std::unique_ptr<Connection> c_;
    };

    // Takes the connection returned last, or opens one when none is idle. The pool is not trimmed,
    // so it grows to the highest number of leases held at once.
    Lease acquire() {
        {
            std::lock_guard lock(poolMutex_);
            if (!pool_.empty()) {
                auto c = std::move(pool_.back());
                pool_.pop_back();
                return Lease(*this, std::move(c));
            }
        }
        // Opened outside the lock, so a slow open does not hold up threads that can reuse a
        // connection.
        return Lease(*this, std::make_unique<Connection>(path_));
    }

    // Writes go through one group commit: one transaction and one fsync acknowledge a whole batch,
    // each write in its own savepoint. A write that fails is rolled back alone; a failed commit
    // fails the whole batch. BEGIN IMMEDIATE still guards against another process on the same file.
    struct Write {
        std::function<void(Connection&)> body;
        // Stays null when the write succeeded; otherwise it holds what write rethrows to its
        // caller.
        std::exception_ptr error;
    };

    template <class F> void write(F&& body) {
        Write job{std::forward<F>(body), nullptr};
        // The job lives on this stack frame and its body refers to the caller's locals, so this
        // relies on submit returning only after the batch has run.
        writes_.submit(job);
        if (job.error) std::rethrow_exception(job.error);
    }

    // The statements are prepared once per connection (run, not exec): the batch runs them for every write.
    void runBatch(const std::vector<Write*>& batch) {
        // Another process may change the zones between two batches, so no copy is carried over.
        batchZones_.reset();
        try {
            auto lease = acquire();
            // Takes the write lock at the start. A plain BEGIN would ask for it at the first
            // change, and could then fail after the body had already read.
            lease->run("BEGIN IMMEDIATE", {});
            try {
                for (Write* w : batch) {
                    lease->run("SAVEPOINT one_write", {});
                    try {
                        w->body(*lease);
                        lease->run("RELEASE one_write", {});
                    } catch (...) {
                        // The failure is kept for this write's caller, and the loop goes on with
                        // the next write.
                        w->error = std::current_exception();
                        batchZones_.reset(); // what the failed write did is rolled back
                        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it is
                        // released as well before the next write opens one of the same name.
                        lease->run("ROLLBACK TO one_write", {});
                        lease->run("RELEASE one_write", {});
                    }
                }
                // Nothing is durable before this point. If it throws, writes that ran without
                // error are marked as failed too.
                lease->run("COMMIT", {});
            } catch (...) {
                try {
                    // The connection returns to the pool, where a transaction left open would make
                    // the next BEGIN fail.
                    lease->exec("ROLLBACK");
                } catch (const StoreError&) {
                    // SQLite may have rolled the transaction back already
                }
                throw;
            }
        } catch (...) {
            // Reached when the lease, BEGIN, a savepoint or COMMIT failed. A write that already
            // has its own error keeps it, as that one says more.
            for (Write* w : batch)
                if (!w->error) w->error = std::current_exception();
        }
    }

    // An entry's position in kMigrations is its version, so new entries go at the end and old ones
    // keep their place. With 11 entries, a store at version 9 runs entries 9 and 10 and records
    // versions 10 and 11. The steps share one transaction, so a failure brings the store back to
    // the version it had.
    void migrate(Connection& db) {
        db.exec("BEGIN IMMEDIATE");
        try {
            db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
            std::int64_t version = 0;
            {
                auto stmt = db.query("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
                if (stmt.step()) version = stmt.integer(0);
            }
            constexpr std::int64_t latest = std::size(kMigrations);
            // Tables changed by migrations unknown to this program could be misread, so such a
            // store is refused before anything is written.
            if (version > latest) throw StoreError("sqlite: the store was written by a newer backend");
            for (std::int64_t v = version; v < latest; ++v) {
                db.exec(kMigrations[v]);
                db.run("INSERT INTO schema_version VALUES (?)", {v + 1});
            }
            db.exec("COMMIT");
        } catch (...) {
            db.exec("ROLLBACK");
            throw;
        }
    }

    // Overwrites the player's claimed counters and leaves the booked columns alone. False means no
    // account has this name.
    static bool writeCounters(Connection& db, std::string_view pseudo, std::string_view os, const Counters& c) {
        db.run("UPDATE accounts SET os = ?, victoire = ?, defaite = ?, score = ?, meilleurscore = ? WHERE pseudo = ?",
               {os, std::int64_t{c.victoire}, std::int64_t{c.defaite}, std::int64_t{c.score},
                std::int64_t{c.meilleurscore}, pseudo});
        return db.changes() == 1;
    }

    // Runs in a batch, which holds the write lock: the zones as the batch's last report left them
    // are still what the store holds, unless a write of the batch failed or wrote zones otherwise.
    ZoneSnapshot writeIncrement(Connection& db, const ZoneMap& map, std::size_t index, Team team, int inc) {
        // The first increment of a batch reads the table and later ones work on the copy, so 20
        // reports in one batch need a single read.
        if (!batchZones_) batchZones_ = readZones(db, map);
        auto& states = *batchZones_;
        applyIncrement(map, states, index, team, inc);
        const ZoneState& s = states[index];
        db.run("UPDATE zones SET royaumeactuelle = ?, scorerouge = ?, scorebleu = ?, hold = ?, isnotifsent = ? "
               "WHERE numero = ?",
               {teamName(s.royaumeactuelle), s.scorerouge, s.scorebleu, std::int64_t{s.hold},
                std::int64_t{s.isnotifsent ? 1 : 0}, std::int64_t{map.zones[index].numero}});
        // Numbers rise in the order of the writes, so of two snapshots the one with the higher
        // number is the later state.
        return {++zoneVersion_, states};
    }

    static std::vector<ZoneState> readZones(Connection& db, const ZoneMap& map) {
        // Starting from the initial states gives a zone of the map that has no row yet a state as
        // well.
        auto states = initialStates(map);
        auto stmt = db.query("SELECT numero, royaumeactuelle, scorerouge, scorebleu, hold, datedernierenotif, "
                             "isnotifsent FROM zones",
                             {});
        while (stmt.step())
            placeStoredZone(map, states,
                            {stmt.integer(0), stmt.text(1), stmt.integer(2), stmt.integer(3), stmt.integer(4),
                             stmt.text(5), stmt.integer(6) != 0});
        return states;
    }

    std::string path_;
    std::mutex poolMutex_;
    // Holds idle connections; one that is lent out belongs to its Lease until that ends.
    std::vector<std::unique_ptr<Connection>> pool_;
    // Numbers the zone writes; only the batch that runs touches it.
    std::uint64_t zoneVersion_ = 0;
    // The zones as the running batch has left them so far, once a report has read them.
    std::optional<std::vector<ZoneState>> batchZones_;
    // Declared last, so it is built after the members runBatch uses and destroyed before them.
    GroupCommit<Write> writes_{[this](const std::vector<Write*>& batch) { runBatch(batch); }};
};

} // namespace

// Connects and migrates at once, so a path that cannot be opened throws StoreError here and not at
// the first query.
std::unique_ptr<Store> openSqliteStore(const std::string& path) { return std::make_unique<SqliteStore>(path); }

} // namespace semailles::backend
