/*
 * Keeps the game's accounts, zones, push notices, scores and limits in PostgreSQL through libpq.
 * Operations borrow a connection from a bounded pool; work of several statements that must hold
 * together runs inside write, one transaction that commits when its body returns and rolls back
 * when it throws. Zone increments and counter updates from many threads are handed to a
 * GroupCommit, which applies them in batches. Several nodes may share one database, so row locks
 * and advisory locks, not process mutexes, put their competing writes in order. A separate
 * listener thread hears the notices that other nodes queue, and constructing the store first
 * brings the schema up to date.
 */
#include "server/backend/postgres_store.h"

#include "server/backend/board_ranks.h"
#include "server/backend/credentials.h"
#include "server/backend/group_commit.h"
#include "server/backend/zone_rules.h"
#include "server/http/thread_name.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace semailles::backend {
namespace {

// An entry's position is its version: kMigrations[v] takes a store from version v to v + 1, and
// the constructor runs just those past the stored version. A store in use has run the earlier
// entries and will not run them again, so a schema change goes in as a new entry at the end.
// Editing, removing or reordering old entries would leave existing stores different from new ones.
const char* const kMigrations[] = {
    R"sql(
    CREATE TABLE accounts (
        id BIGSERIAL PRIMARY KEY,
        pseudo TEXT COLLATE "C" NOT NULL UNIQUE,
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
    CREATE TABLE team_counts (team TEXT PRIMARY KEY, players BIGINT NOT NULL);
    INSERT INTO team_counts VALUES ('Rouge', 0), ('Bleu', 0);
    CREATE TABLE zones (
        numero INTEGER PRIMARY KEY,
        royaumeactuelle TEXT NOT NULL,
        scorerouge BIGINT NOT NULL,
        scorebleu BIGINT NOT NULL,
        hold INTEGER NOT NULL,
        datedernierenotif TEXT NOT NULL,
        isnotifsent BOOLEAN NOT NULL
    );
    CREATE TABLE subscriptions (
        id BIGSERIAL PRIMARY KEY,
        idonesignal TEXT COLLATE "C" NOT NULL,
        numero INTEGER NOT NULL,
        equipe TEXT NOT NULL,
        UNIQUE (idonesignal, numero)
    );
    CREATE INDEX subscriptions_by_zone ON subscriptions (numero, equipe, id);
    )sql",
    R"sql(
    CREATE TABLE games_players (name TEXT COLLATE "C" PRIMARY KEY, token_hash TEXT NOT NULL);
    CREATE TABLE games_posts (seq BIGSERIAL PRIMARY KEY, name TEXT COLLATE "C" NOT NULL,
                              id TEXT COLLATE "C" NOT NULL, UNIQUE (name, id));
    CREATE TABLE games_scores (
        board TEXT COLLATE "C" NOT NULL,
        name TEXT COLLATE "C" NOT NULL,
        score BIGINT NOT NULL,
        seq BIGINT NOT NULL,
        PRIMARY KEY (board, name)
    );
    CREATE INDEX games_scores_rank ON games_scores (board, score DESC, seq ASC);
    )sql",
    R"sql(
    ALTER TABLE accounts ADD COLUMN lookalike_key TEXT COLLATE "C" UNIQUE;
    CREATE INDEX accounts_by_push ON accounts (idonesignal);
    CREATE TABLE credentials (
        id BIGSERIAL PRIMARY KEY,
        account_id BIGINT NOT NULL REFERENCES accounts (id),
        hash TEXT COLLATE "C" NOT NULL UNIQUE
    );
    CREATE INDEX credentials_by_account ON credentials (account_id, id);
    )sql",
    R"sql(
    CREATE TABLE push_devices (idonesignal TEXT COLLATE "C" PRIMARY KEY, token_hash TEXT NOT NULL);
    )sql",
    R"sql(
    ALTER TABLE games_players ADD COLUMN claim_hash TEXT COLLATE "C";
    )sql",
    R"sql(
    ALTER TABLE games_players ADD COLUMN seq BIGSERIAL;
    ALTER TABLE games_players ADD COLUMN lookalike_key TEXT COLLATE "C" UNIQUE;
    ALTER TABLE games_players ADD COLUMN account_name TEXT COLLATE "C" UNIQUE;
    )sql",
    R"sql(
    CREATE TABLE push_notices (seq BIGSERIAL PRIMARY KEY, idonesignal TEXT COLLATE "C" NOT NULL,
                               sender TEXT NOT NULL, payload TEXT NOT NULL);
    CREATE INDEX push_notices_by_device ON push_notices (idonesignal, seq);
    )sql",
    R"sql(
    CREATE TABLE health (id INTEGER PRIMARY KEY, checks BIGINT NOT NULL);
    INSERT INTO health VALUES (1, 0);
    )sql",
    R"sql(
    CREATE TABLE claim_allowances (
        holder TEXT COLLATE "C" NOT NULL,
        kind TEXT COLLATE "C" NOT NULL,
        spent_until BIGINT NOT NULL,
        high_victoire BIGINT NOT NULL,
        high_defaite BIGINT NOT NULL,
        high_score BIGINT NOT NULL,
        PRIMARY KEY (holder, kind)
    );
    CREATE TABLE account_teams (pseudo TEXT COLLATE "C" PRIMARY KEY, team TEXT NOT NULL);
    )sql",
    R"sql(
    CREATE INDEX push_notices_by_sender ON push_notices (sender);
    )sql",
    R"sql(
    CREATE TABLE zone_version (id INTEGER PRIMARY KEY, version BIGINT NOT NULL);
    INSERT INTO zone_version VALUES (1, 0);
    )sql",
    R"sql(
    CREATE TABLE login_limits (key TEXT COLLATE "C" PRIMARY KEY, record TEXT NOT NULL, forget_at BIGINT NOT NULL);
    CREATE INDEX login_limits_by_time ON login_limits (forget_at);
    )sql",
    R"sql(
    ALTER TABLE accounts ADD COLUMN booked_victoire BIGINT NOT NULL DEFAULT 0;
    ALTER TABLE accounts ADD COLUMN booked_defaite BIGINT NOT NULL DEFAULT 0;
    DROP INDEX accounts_best;
    CREATE INDEX accounts_best ON accounts ((victoire + booked_victoire) DESC, (defaite + booked_defaite) ASC, id ASC);
    CREATE TABLE booked_matches (
        match_id TEXT COLLATE "C" PRIMARY KEY,
        winner TEXT COLLATE "C" NOT NULL,
        loser TEXT COLLATE "C" NOT NULL,
        zone INTEGER,
        points INTEGER
    );
    )sql",
};

// Any key for the advisory lock that keeps two starting backends from migrating at once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7268001)";

using Param = std::optional<std::string>; // nullopt is SQL NULL

// Sole owner of a PGresult, freed with PQclear. It may hold null, after a move or before finish
// has kept an answer; PQclear accepts that, and PQntuples then reports 0 rows.
class Result {
public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(Result&& other) noexcept : r_(other.r_) { other.r_ = nullptr; }
    // Swapping hands the old result to the temporary on the right, whose destructor clears it.
    // That is how finish frees an earlier result when it keeps a later one.
    Result& operator=(Result&& other) noexcept {
        std::swap(r_, other.r_);
        return *this;
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int rows() const { return PQntuples(r_); }
    bool isNull(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }
    // A SQL NULL comes out as an empty string here, so a caller that must tell the two apart asks
    // isNull first, as findAccount does for password_hash.
    std::string text(int row, int col) const {
        return std::string(PQgetvalue(r_, row, col), static_cast<std::size_t>(PQgetlength(r_, row, col)));
    }
    // Meant for columns that hold a number: a NULL reads as empty text, which stoll rejects with
    // std::invalid_argument rather than a StoreError.
    std::int64_t integer(int row, int col) const { return std::stoll(text(row, col)); }
    // PostgreSQL counts the rows an UPDATE matched, even if the new values equal the old ones. So
    // affected() == 1 on a unique name means that the row exists, not that something changed.
    // Commands without a count give an empty string, read here as 0.
    int affected() const {
        const char* n = PQcmdTuples(r_);
        return n && *n ? std::atoi(n) : 0;
    }

private:
    PGresult* r_;
};

// How long the store waits for PostgreSQL: a server that does not answer (frozen, or unreachable
// without a refusal) makes the operation fail with StoreError, a 503, instead of holding it.
constexpr std::chrono::seconds kConnectDeadline{3};
// Counted afresh for each statement from the moment it is sent, so a transaction of several
// statements may take longer in total. acquire uses the same value to bound its wait for a free
// connection.
constexpr std::chrono::seconds kAnswerDeadline{5};
// Migrations may take longer on a large store; they run once, at start.
constexpr std::chrono::minutes kMigrationDeadline{10};

// The caller owns the returned handle even when the attempt failed: the error text is read from
// it, and it still has to go through PQfinish.
PGconn* connect(const std::string& conninfo) {
    // The given text may be a conninfo string or a URI: libpq expands it as dbname, and the
    // deadline after it applies whatever it says.
    const std::string timeout = std::to_string(kConnectDeadline.count());
    const char* keywords[] = {"dbname", "connect_timeout", nullptr};
    const char* values[] = {conninfo.c_str(), timeout.c_str(), nullptr};
    return PQconnectdbParams(keywords, values, 1);
}

// One libpq session, used by one thread at a time while leased. Statements are sent with the
// asynchronous calls and awaited in finish, because the blocking calls such as PQexec have no time
// limit.
class Connection {
public:
  explicit Connection(const std::string& conninfo) : conn_(connect(conninfo)) {
      // The destructor does not run for an object whose constructor throws, so the handle is
      // closed by hand here. The message is copied first because its buffer belongs to the handle.
      if (PQstatus(conn_) != CONNECTION_OK) {
          std::string message = PQerrorMessage(conn_);
          PQfinish(conn_);
          throw StoreError("postgres: cannot connect: " + message);
      }
      // Keeps notices from being sent, such as the one CREATE TABLE IF NOT EXISTS raises for a
      // table that is already there.
      exec("SET client_min_messages = warning");
  }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // false once the connection broke or missed a deadline: it is dropped, not reused.
    bool healthy() const { return !late_ && PQstatus(conn_) == CONNECTION_OK; }
    // Takes effect from the next statement sent. The setting stays with the connection when it
    // goes back to the pool, so whoever raises it must put it back.
    void setDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }

    // Uses the simple protocol, which accepts several statements separated by semicolons, as the
    // migrations need, but no parameters. The result is dropped; an error still throws.
    void exec(const char* sql) { finish(PQsendQuery(conn_, sql)); }

    // Statements are prepared once per connection, named after their position in the cache.
    Result query(const char* sql, std::initializer_list<Param> params) {
        // The cache is keyed by the address of the text, not its content, since the map compares
        // const char pointers. sql must therefore be a string literal or something else that stays
        // in place unchanged for the connection's life: a reused buffer would find the statement
        // prepared for its former content.
        auto it = prepared_.find(sql);
        if (it == prepared_.end()) {
            // Appended rather than "s" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the latter.
            std::string name = std::string("s").append(std::to_string(prepared_.size()));
            // The name is cached after the server has accepted the statement. If preparing fails,
            // finish throws, the cache keeps its size and the next attempt takes the same name.
            // Prepared statements survive a ROLLBACK, so an entry made inside a failed transaction
            // remains valid. No parameter types are given: the server infers them from the SQL,
            // hence casts such as $1::text[].
            finish(PQsendPrepare(conn_, name.c_str(), sql, static_cast<int>(params.size()), nullptr));
            it = prepared_.emplace(sql, std::move(name)).first;
        }
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const Param& p : params) {
            // A null pointer is how libpq is told SQL NULL; an empty string stays an empty string.
            // The pointers reach into params, which lives until the call has ended.
            values.push_back(p ? p->c_str() : nullptr);
            lengths.push_back(p ? static_cast<int>(p->size()) : 0);
        }
        // The null formats and the final 0 ask for text in both directions, the form that Param
        // builds and Result parses.
        return finish(PQsendQueryPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()),
                                          values.data(), lengths.data(), nullptr, 0));
    }

    // For a connection that listens: the payloads of the notifications that came, waiting at most
    // `wait` for the first; throws StoreError once the connection broke.
    std::vector<std::string> notifications(std::chrono::milliseconds wait) {
        // Notifications that came along with the answer to an earlier exec are already in libpq's
        // memory and do not wake the poll. They are still collected below once it ends, at most
        // `wait` later. An interrupted poll is treated like a timeout and may simply give an empty
        // list.
        pollfd ready{PQsocket(conn_), POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(wait.count())) < 0 && errno != EINTR)
            throw StoreError(std::string("postgres: ") + std::strerror(errno));
        if (!PQconsumeInput(conn_)) throw StoreError(std::string("postgres: ") + PQerrorMessage(conn_));
        std::vector<std::string> payloads;
        while (PGnotify* n = PQnotifies(conn_)) {
            // extra lies inside the block that PQfreemem releases, so the payload is copied out
            // first.
            payloads.emplace_back(n->extra);
            PQfreemem(n);
        }
        return payloads;
    }

private:
  // Waits for the answer to what was just sent, within the deadline: every result of it, the
  // last one kept, the first error thrown.
  Result finish(int sent) {
      // The send calls return 0 when nothing could be sent, in which case there is no answer to
      // wait for.
      if (!sent) throw StoreError(std::string("postgres: ") + PQerrorMessage(conn_));
      const auto deadline = std::chrono::steady_clock::now() + deadline_;
      std::optional<std::string> error;
      Result kept(nullptr);
      for (;;) {
          // PQgetResult would block without limit while the answer is incomplete, so it is called
          // once PQisBusy says that it will not.
          while (PQisBusy(conn_)) {
              // Rounded up, so that a last fraction of a millisecond is still waited for: 0.4 ms
              // left becomes a poll of 1 ms, where rounding down would give 0 and report the
              // deadline as missed too early.
              auto left =
                  std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
              if (left.count() <= 0) {
                  // The late answer may still arrive and would then be mixed up with that of the
                  // next statement. Marking the connection makes healthy() false, so write skips
                  // its ROLLBACK and release drops the connection.
                  late_ = true;
                  throw StoreError(
                      "postgres: no answer within " +
                      std::to_string(std::chrono::ceil<std::chrono::seconds>(deadline_).count()) + " s");
              }
              pollfd ready{PQsocket(conn_), POLLIN, 0};
              // A signal is no failure: the loop goes round again and computes the time left anew.
              if (::poll(&ready, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
                  late_ = true;
                  throw StoreError(std::string("postgres: ") + std::strerror(errno));
              }
              if (!PQconsumeInput(conn_)) throw StoreError(std::string("postgres: ") + PQerrorMessage(conn_));
          }
          PGresult* r = PQgetResult(conn_);
          // libpq accepts a new command on the connection after PQgetResult has returned null. The
          // loop therefore reads to that point even past an error, which leaves the connection
          // ready for a ROLLBACK.
          if (!r) break;
          auto status = PQresultStatus(r);
          if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
              kept = Result(r);
          } else {
              // Later errors are freed without being kept, so the message thrown names the first
              // cause.
              if (!error) error = std::string("postgres: ") + PQresultErrorMessage(r);
              PQclear(r);
          }
      }
      if (error) throw StoreError(*error);
      return kept;
  }

    PGconn* conn_;
    std::chrono::milliseconds deadline_ = kAnswerDeadline;
    bool late_ = false;
    // Statement text to server-side name. Prepared statements belong to one session, so the cache
    // lives and dies with its connection.
    std::map<const char*, std::string> prepared_;
};

// Parameters travel as text whatever their column type; the server converts them where the
// statement uses them.
Param text(std::string_view s) { return std::string(s); }
Param number(std::int64_t n) { return std::to_string(n); }

// A PostgreSQL array literal, built one element at a time: {"a","b"} or {1,2}.
class ArrayParam {
public:
    void addText(std::string_view s) {
        separate();
        literal_.push_back('"');
        for (char c : s) {
            // Within the quotes a double quote and a backslash need escaping; commas, braces and
            // the word NULL are then plain characters. The text a"b becomes the element "a\"b".
            if (c == '"' || c == '\\') literal_.push_back('\\');
            literal_.push_back(c);
        }
        literal_.push_back('"');
    }
    void addNumber(std::int64_t n) {
        separate();
        literal_.append(std::to_string(n));
    }
    // The closing brace goes on a copy, so more elements can be added afterwards. With none added
    // the result is {}, a valid empty array.
    Param text() const { return literal_ + "}"; }

private:
    void separate() {
        // A length of 1 means that just the opening brace is there, so the first element gets no
        // comma before it.
        if (literal_.size() > 1) literal_.push_back(',');
    }
    std::string literal_ = "{";
};

// Methods may be called from several threads, since each works on a connection leased to it alone.
// A single statement commits by itself, so a method that needs one statement takes a lease
// directly; those whose statements must stand or fall together go through write.
class PostgresStore final : public Store {
public:
    PostgresStore(std::string conninfo, int maxConnections)
        : conninfo_(std::move(conninfo)), maxConnections_(maxConnections) {
        // One transaction covers the whole migration: if a step fails, the tables and the recorded
        // versions go back together, and the constructor throws.
        write([](Connection& db) {
            db.setDeadline(kMigrationDeadline);
            // Taken before the version is read. A second backend waits here until the first
            // commits and then reads the version it left; reading first, both could find the same
            // version and run the same steps. The lock goes with the transaction.
            db.exec(kMigrationLock);
            db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
            auto current = db.query("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
            // COALESCE gives 0 for a table with no rows, so a new database starts at the first
            // migration and this row is there to be read.
            std::int64_t version = current.integer(0, 0);
            constexpr std::int64_t latest = std::size(kMigrations);
            if (version > latest) throw StoreError("postgres: the store was written by a newer backend");
            // A store at version 11 runs kMigrations[11] and kMigrations[12], recording 12 and
            // then 13. One already at the latest version runs nothing.
            for (std::int64_t v = version; v < latest; ++v) {
                db.exec(kMigrations[v]);
                db.query("INSERT INTO schema_version VALUES ($1)", {number(v + 1)});
            }
            // This connection goes back to the pool for ordinary operations, which must not
            // inherit the long limit.
            db.setDeadline(kAnswerDeadline);
        });
    }

    ~PostgresStore() override {
        // The listener uses the store's members, so it has to end before they are destroyed, and a
        // std::thread still joinable at destruction would terminate the program. The flag is
        // looked at between polls, so joining can take a moment, or longer during a connect or a
        // slow answer.
        stopListening_ = true;
        if (listener_.joinable()) listener_.join();
    }

    bool ping() override {
        try {
            // A store that reads but cannot write (a full disk) is not well: the check writes.
            auto lease = acquire();
            // Sent outside BEGIN, so the statement commits by itself and its success includes the
            // commit.
            lease->exec("UPDATE health SET checks = checks + 1 WHERE id = 1");
            return true;
        } catch (const StoreError&) {
            // Failing to get a connection counts too: a pool that stays fully leased for the whole
            // of acquire's wait makes the check fail.
            return false;
        }
    }

    // Rows already stored are left alone, so running this at every start keeps the scores of
    // earlier runs and adds just the zones that have no row yet.
    void initZones(const ZoneMap& map) override {
        write([&](Connection& db) {
            for (const ZoneInfo& info : map.zones) {
                ZoneState s = initialState(info);
                db.query("INSERT INTO zones VALUES ($1, $2, $3, $4, $5, $6, false) ON CONFLICT (numero) DO NOTHING",
                         {number(info.numero), text(teamName(s.royaumeactuelle)), number(s.scorerouge),
                          number(s.scorebleu), number(s.hold), text(s.datedernierenotif)});
            }
        });
    }

    bool createAccount(const NewAccount& a) override {
        bool created = false;
        write([&](Connection& db) {
            // NULL rather than an empty string: the UNIQUE column accepts many NULLs, whereas a
            // second account with an empty key would be refused.
            Param key = a.lookalikeKey.empty() ? Param() : text(a.lookalikeKey);
            // ON CONFLICT names no column, so a taken pseudo and a taken look-alike key both end
            // in no insert and no returned row. That shows as false, not as an exception.
            auto r = db.query(
                "INSERT INTO accounts (pseudo, lookalike_key, adressemail, password_hash, nompays, os, "
                "idonesignal, pushtoken) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING "
                "RETURNING id",
                {text(a.pseudo), key, text(a.adressemail), a.passwordHash, text(a.nompays), text(a.os),
                 text(a.push ? a.push->idonesignal : ""), text(a.push ? a.push->pushtoken : "")});
            created = r.rows() == 1;
            // In the same transaction as the account, so there is no moment when the account
            // exists without its first credential, and a failure here removes the account again.
            if (created && !a.credentialHash.empty())
                db.query("INSERT INTO credentials (account_id, hash) VALUES ($1, $2)",
                         {text(r.text(0, 0)), text(a.credentialHash)});
        });
        return created;
    }

    std::optional<Account> findAccount(std::string_view pseudo) override {
        auto lease = acquire();
        auto r = lease->query("SELECT pseudo, adressemail, password_hash, idonesignal, amis, victoire, defaite, "
                              "score, meilleurscore, booked_victoire, booked_defaite FROM accounts WHERE pseudo = $1",
                              {text(pseudo)});
        if (r.rows() == 0) return std::nullopt;
        Account a;
        a.pseudo = r.text(0, 0);
        a.adressemail = r.text(0, 1);
        // A NULL hash leaves passwordHash unset, distinct from an account whose hash is an empty
        // string.
        if (!r.isNull(0, 2)) a.passwordHash = r.text(0, 2);
        a.idonesignal = r.text(0, 3);
        a.amis = r.text(0, 4);
        a.counters = {static_cast<std::int32_t>(r.integer(0, 5)), static_cast<std::int32_t>(r.integer(0, 6)),
                      static_cast<std::int32_t>(r.integer(0, 7)), static_cast<std::int32_t>(r.integer(0, 8))};
        // Kept apart from the counters above: updateCounters overwrites those with the values it
        // is given, while these two grow by one per match in bookMatch. bestPlayer ranks by their
        // sums.
        a.booked = {r.integer(0, 9), r.integer(0, 10)};
        return a;
    }

    bool lookalikeTaken(std::string_view key) override {
        auto lease = acquire();
        return lease->query("SELECT 1 FROM accounts WHERE lookalike_key = $1", {text(key)}).rows() > 0;
    }

    void fillLookalikeKeys(const std::function<std::string(std::string_view)>& keyOf) override {
        auto lease = acquire();
        // Oldest first, which decides clashes: if accounts 4 and 9 give the same key, 4 receives
        // it and the NOT EXISTS below leaves 9 at NULL. Each UPDATE commits by itself, so an
        // interrupted run keeps what it did, and the accounts still at NULL are looked at again by
        // the next call.
        auto r = lease->query("SELECT pseudo FROM accounts WHERE lookalike_key IS NULL ORDER BY id", {});
        for (int row = 0; row < r.rows(); ++row) {
            std::string pseudo = r.text(row, 0);
            std::string key = keyOf(pseudo);
            if (!key.empty())
                lease->query("UPDATE accounts SET lookalike_key = $1 WHERE pseudo = $2 AND NOT EXISTS "
                             "(SELECT 1 FROM accounts WHERE lookalike_key = $1)",
                             {text(key), text(pseudo)});
        }
    }

    // The prefix 'h:' marks a token already in stored form, so repeated calls pass over those
    // rows.
    void hashClearPushTokens(const std::function<std::string(std::string_view)>& storedForm) override {
        std::vector<std::pair<std::string, std::string>> clear;
        {
            // The block ends the lease before write asks for another. Holding both would need two
            // connections, and with a pool of one the call would wait for itself until the
            // deadline.
            auto lease = acquire();
            auto r = lease->query("SELECT pseudo, pushtoken FROM accounts WHERE pushtoken <> '' AND "
                                  "substr(pushtoken, 1, 2) <> 'h:'",
                                  {});
            for (int row = 0; row < r.rows(); ++row)
                clear.emplace_back(r.text(row, 0), r.text(row, 1));
        }
        if (clear.empty()) return;
        write([&](Connection& db) {
            // The old token is part of the condition: if updatePush stored a new one between the
            // read and this write, the row no longer matches and the newer token stays.
            for (const auto& [pseudo, token] : clear)
                db.query("UPDATE accounts SET pushtoken = $1 WHERE pseudo = $2 AND pushtoken = $3",
                         {text(storedForm(token)), text(pseudo), text(token)});
        });
    }

    // An unknown pseudo matches no row and passes silently.
    void replacePasswordHash(std::string_view pseudo, std::string_view hash) override {
        auto lease = acquire();
        lease->query("UPDATE accounts SET password_hash = $1 WHERE pseudo = $2", {text(hash), text(pseudo)});
    }

    void addCredential(std::string_view pseudo, std::string_view hash) override {
        write([&](Connection& db) {
            // INSERT ... SELECT takes the account's id from its row, so an unknown pseudo inserts
            // nothing and raises no error.
            db.query("INSERT INTO credentials (account_id, hash) SELECT id, $1 FROM accounts WHERE pseudo = $2",
                     {text(hash), text(pseudo)});
            // Keeps the newest kCredentialsPerAccount by id, the one just added among them. With a
            // limit of 3, for example, and ids 10, 12, 15 and 20, the row 10 goes. Being in the
            // insert's transaction, the surplus is not visible to others.
            db.query("DELETE FROM credentials WHERE account_id = (SELECT id FROM accounts WHERE pseudo = $1) AND id "
                     "NOT IN (SELECT c.id FROM credentials c JOIN accounts a ON a.id = c.account_id "
                     "WHERE a.pseudo = $1 ORDER BY c.id DESC LIMIT $2)",
                     {text(pseudo), number(kCredentialsPerAccount)});
        });
    }

    std::optional<std::string> credentialOwner(std::string_view hash) override {
        auto lease = acquire();
        auto r = lease->query(
            "SELECT a.pseudo FROM credentials c JOIN accounts a ON a.id = c.account_id WHERE c.hash = $1", {text(hash)});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    // There is no ON CONFLICT clause, so adding an id that is already there fails on the primary
    // key and throws StoreError.
    void addPushDevice(std::string_view idonesignal, std::string_view tokenHash) override {
        auto lease = acquire();
        lease->query("INSERT INTO push_devices (idonesignal, token_hash) VALUES ($1, $2)",
                     {text(idonesignal), text(tokenHash)});
    }

    bool queueNotice(std::string_view idonesignal, std::string_view sender, std::string_view payload,
                     const MailboxLimits& limits) override {
        bool queued = false;
        write([&](Connection& db) {
            // Deliveries to one device, and from one sender, are counted and kept in turn, whichever
            // nodes make them; always the device first, so that two never wait for each other.
            db.query("SELECT pg_advisory_xact_lock(1, hashtext($1))", {text(idonesignal)});
            // The first number keeps device keys and sender keys apart, so a device and a sender
            // with the same text do not block each other. Two texts with the same hash merely wait
            // for one another without need.
            db.query("SELECT pg_advisory_xact_lock(2, hashtext($1))", {text(sender)});
            // Counted after both locks are held, in a statement of its own, so that it sees what
            // the previous holder committed. The last count stops at inAll rows: with a limit of
            // 1000 and 50000 notices it reads 1000 and answers 1000, enough to know that the limit
            // is reached.
            auto counts = db.query(
                "SELECT (SELECT count(*) FROM push_notices WHERE idonesignal = $1), "
                "(SELECT count(*) FROM push_notices WHERE idonesignal = $1 AND sender = $2), "
                "(SELECT count(*) FROM push_notices WHERE sender = $2), "
                "(SELECT count(*) FROM (SELECT 1 FROM push_notices LIMIT $3) AS upto)",
                {text(idonesignal), text(sender), number(static_cast<std::int64_t>(limits.inAll))});
            // Returning from the body commits a transaction that wrote nothing and leaves queued
            // false, so a refusal is an answer and not an exception.
            if (!limits.admitOne(counts.integer(0, 0), counts.integer(0, 1), counts.integer(0, 2),
                                 counts.integer(0, 3)))
                return;
            db.query("INSERT INTO push_notices (idonesignal, sender, payload) VALUES ($1, $2, $3)",
                     {text(idonesignal), text(sender), text(payload)});
            // Heard by every node's listener once this commits.
            db.query("SELECT pg_notify('semailles_notices', $1)", {text(nodeTag_ + " " + std::string(idonesignal))});
            // Set before the commit, yet a caller cannot see it for a notice that was lost: a
            // COMMIT that fails throws out of write, and nothing is returned.
            queued = true;
        });
        return queued;
    }

    std::vector<std::string> takeNotices(std::string_view idonesignal) override {
        auto lease = acquire();
        // Reading and deleting are one statement, so two concurrent calls for one device cannot
        // both receive the same notice. RETURNING promises no order, hence seq comes along for
        // oldestFirst to sort by.
        auto r = lease->query("DELETE FROM push_notices WHERE idonesignal = $1 RETURNING seq, payload",
                              {text(idonesignal)});
        std::vector<std::pair<std::int64_t, std::string>> taken;
        for (int row = 0; row < r.rows(); ++row)
            taken.emplace_back(r.integer(row, 0), r.text(row, 1));
        return oldestFirst(std::move(taken));
    }

    // False until the listener has subscribed, and again while it is reconnecting.
    bool hearsOtherNodes() const override { return listening_; }

    void watchNotices(NoticeQueued queued) override {
        std::lock_guard lock(watchMutex_);
        watcher_ = std::move(queued);
        // The thread starts with the first watcher that is not empty and runs until the store is
        // destroyed. Passing an empty one later silences the calls without stopping it.
        if (watcher_ && !listener_.joinable()) listener_ = std::thread([this] { listen(); });
    }

    std::optional<std::string> pushDeviceTokenHash(std::string_view idonesignal) override {
        auto lease = acquire();
        auto r = lease->query("SELECT token_hash FROM push_devices WHERE idonesignal = $1", {text(idonesignal)});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    std::optional<std::string> pushIdOwner(std::string_view idonesignal) override {
        auto lease = acquire();
        // The column is not unique, so several accounts may carry one id; the oldest of them is
        // the owner.
        auto r = lease->query("SELECT pseudo FROM accounts WHERE idonesignal = $1 ORDER BY id LIMIT 1",
                              {text(idonesignal)});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    bool updatePush(std::string_view pseudo, std::string_view os, const std::optional<PushIds>& push) override {
        auto lease = acquire();
        // Without push ids the stored ones stay as they are and just os is written. Either way
        // true means that the account exists, even if nothing changed.
        if (push)
            return lease
                       ->query("UPDATE accounts SET os = $1, idonesignal = $2, pushtoken = $3 WHERE pseudo = $4",
                               {text(os), text(push->idonesignal), text(push->pushtoken), text(pseudo)})
                       .affected() == 1;
        return lease->query("UPDATE accounts SET os = $1 WHERE pseudo = $2", {text(os), text(pseudo)}).affected() == 1;
    }

    // Counter updates come in floods (one per finished match): each is queued, and one statement
    // applies a whole batch and commits it, so that one flush acknowledges them all.
    bool updateCounters(std::string_view pseudo, std::string_view os, const Counters& c) override {
        // The job lives on this stack and the batch holds a pointer to it, so this relies on
        // submit returning only once the batch has been applied. found and error are the fields
        // the batch fills in.
        CounterUpdate job{std::string(pseudo), std::string(os), c, false, nullptr};
        counterUpdates_.submit(job);
        // The batch runs outside this call, so its failure is carried over as an exception_ptr and
        // thrown here, to the caller it concerns.
        if (job.error) std::rethrow_exception(job.error);
        return job.found;
    }

    bool sharedByNodes() const override { return true; }
    LimitRecords* sharedLimitRecords() override { return &limitRecords_; }

    bool updateFriends(std::string_view pseudo, std::string_view amis) override {
        auto lease = acquire();
        return lease->query("UPDATE accounts SET amis = $1 WHERE pseudo = $2", {text(amis), text(pseudo)}).affected() ==
               1;
    }

    std::optional<Counters> bestPlayer() override {
        auto lease = acquire();
        // The ORDER BY repeats the expressions of the accounts_best index, which lets PostgreSQL
        // read the first entry instead of sorting the accounts; change one and the other must
        // follow. On equal wins and losses the older account comes first.
        auto r = lease->query("SELECT victoire + booked_victoire, defaite + booked_defaite, score, meilleurscore "
                              "FROM accounts ORDER BY victoire + booked_victoire DESC, defaite + booked_defaite ASC, "
                              "id ASC LIMIT 1",
                              {});
        if (r.rows() == 0) return std::nullopt;
        return Counters{counterValue(r.integer(0, 0)), counterValue(r.integer(0, 1)), counterValue(r.integer(0, 2)),
                        counterValue(r.integer(0, 3))};
    }

    Team assignTeam() override {
        Team team = Team::Rouge;
        write([&](Connection& db) {
            // Both rows locked: concurrent assignments queue here, so the counts never drift apart.
            auto r = db.query("SELECT team, players FROM team_counts ORDER BY team FOR UPDATE", {});
            // A team with no row counts as 0 players.
            std::int64_t rouge = 0, bleu = 0;
            // The conditional picks which variable receives the count. With 5 Rouge and 4 Bleu the
            // next player goes to Bleu; at 5 and 5 the choice is Rouge.
            for (int i = 0; i < r.rows(); ++i) (r.text(i, 0) == "Rouge" ? rouge : bleu) = r.integer(i, 1);
            team = bleu < rouge ? Team::Bleu : Team::Rouge;
            db.query("UPDATE team_counts SET players = players + 1 WHERE team = $1", {text(teamName(team))});
        });
        return team;
    }

    ZoneSnapshot zoneSnapshot(const ZoneMap& map) override {
        auto lease = acquire();
        // A plain read that takes no row locks. The states and the version come from a single
        // statement, so they belong to the same moment.
        return readZones(*lease, map, false);
    }

    // Every increment locks every zone row until its commit, so they could only run one after the
    // other, one flush each: instead they are grouped, and one transaction applies a whole batch in
    // order. Each is answered once that transaction is committed.
    ZoneSnapshot applyZoneIncrement(const ZoneMap& map, std::size_t index, Team team, int inc) override {
        // As in updateCounters, the job stays on this stack while the batch works on it through a
        // pointer. The empty result is filled in by applyZoneIncrements.
        ZoneIncrement job{&map, index, team, inc, {}, nullptr};
        zoneIncrements_.submit(job);
        if (job.error) std::rethrow_exception(job.error);
        return std::move(job.result);
    }

    ZoneSnapshot markZoneNotified(const ZoneMap& map, int numero, std::string_view date) override {
        ZoneSnapshot snapshot;
        write([&](Connection& db) {
            // Locks the zones before changing one, so the snapshot returned cannot miss an
            // increment committed in between by another node.
            auto states = readZones(db, map, true).states;
            db.query("UPDATE zones SET datedernierenotif = $1, isnotifsent = true WHERE numero = $2",
                     {text(date), number(numero)});
            // Makes the same change in memory rather than reading the zones again. A numero the
            // map does not know leaves the states as they were read, though the version still
            // advances.
            if (auto index = map.indexOf(numero)) {
                states[static_cast<std::size_t>(*index)].datedernierenotif = std::string(date);
                states[static_cast<std::size_t>(*index)].isnotifsent = true;
            }
            snapshot = {numberZoneWrites(db, 1), std::move(states)};
        });
        return snapshot;
    }

    bool matchBooked(std::string_view matchId) override {
        auto lease = acquire();
        return lease->query("SELECT 1 FROM booked_matches WHERE match_id = $1", {text(matchId)}).rows() > 0;
    }

    BookingOutcome bookMatch(const ZoneMap& map, const MatchBooking& b) override {
        BookingOutcome outcome;
        write([&](Connection& db) {
            // A booking without a zone stores NULL for both the zone and its points.
            Param zone = b.zone ? number(map.zones[b.zone->index].numero) : Param();
            Param points = b.zone ? number(b.zone->inc) : Param();
            // The insert comes first because it decides whether the match counts. A second booking
            // of the same match waits on the primary key until the first transaction ends, then
            // finds the conflict and gets no row, so the totals below are raised once per match.
            auto inserted = db.query("INSERT INTO booked_matches VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING "
                                     "RETURNING match_id",
                                     {text(b.matchId), text(b.winner), text(b.loser), zone, points});
            if (inserted.rows() != 1) return;
            outcome.booked = true;
            db.query("UPDATE accounts SET booked_victoire = booked_victoire + 1 WHERE pseudo = $1", {text(b.winner)});
            db.query("UPDATE accounts SET booked_defaite = booked_defaite + 1 WHERE pseudo = $1", {text(b.loser)});
            // A match without a zone ends here: the transaction commits with the two totals
            // raised, and outcome.zones stays unset.
            if (!b.zone) return;
            // Read under lock just before the increment, so the new scores build on the last
            // committed ones and no other writer can come between this read and the UPDATE.
            auto states = readZones(db, map, true).states;
            applyIncrement(map, states, b.zone->index, b.zone->team, b.zone->inc);
            const ZoneState& s = states[b.zone->index];
            db.query("UPDATE zones SET royaumeactuelle = $1, scorerouge = $2, scorebleu = $3, hold = $4, "
                     "isnotifsent = $5 WHERE numero = $6",
                     {text(teamName(s.royaumeactuelle)), number(s.scorerouge), number(s.scorebleu), number(s.hold),
                      text(s.isnotifsent ? "true" : "false"), number(map.zones[b.zone->index].numero)});
            // Numbered while every zone row is locked, as the other zone writes are.
            outcome.zones = ZoneSnapshot{numberZoneWrites(db, 1), std::move(states)};
        });
        return outcome;
    }

    void subscribe(std::string_view idonesignal, const std::vector<int>& numeros, Team team) override {
        write([&](Connection& db) {
            // Replaces the whole selection. Delete and inserts share a transaction, so a
            // concurrent reader sees the old set or the new one, not an empty one in between.
            // numeros must not repeat a zone: the UNIQUE constraint would refuse it and the old
            // set would stay. An empty list just removes the subscriptions.
            db.query("DELETE FROM subscriptions WHERE idonesignal = $1", {text(idonesignal)});
            for (int numero : numeros)
                db.query("INSERT INTO subscriptions (idonesignal, numero, equipe) VALUES ($1, $2, $3)",
                         {text(idonesignal), number(numero), text(teamName(team))});
        });
    }

    void unsubscribe(std::string_view idonesignal) override {
        auto lease = acquire();
        lease->query("DELETE FROM subscriptions WHERE idonesignal = $1", {text(idonesignal)});
    }

    std::vector<int> subscribedZones(std::string_view idonesignal) override {
        auto lease = acquire();
        auto r = lease->query("SELECT numero FROM subscriptions WHERE idonesignal = $1 ORDER BY numero",
                              {text(idonesignal)});
        std::vector<int> numeros;
        for (int i = 0; i < r.rows(); ++i) numeros.push_back(static_cast<int>(r.integer(i, 0)));
        return numeros;
    }

    std::vector<std::string> subscribers(int numero, Team team) override {
        auto lease = acquire();
        auto r = lease->query("SELECT idonesignal FROM subscriptions WHERE numero = $1 AND equipe = $2 ORDER BY id",
                              {number(numero), text(teamName(team))});
        std::vector<std::string> ids;
        for (int i = 0; i < r.rows(); ++i) ids.push_back(r.text(i, 0));
        return ids;
    }

    bool claimGamesName(const GamesClaim& c) override {
        auto lease = acquire();
        const Param claim = c.claimHash.empty() ? Param() : text(c.claimHash);
        const Param key = c.lookalikeKey.empty() ? Param() : text(c.lookalikeKey);
        // Depends on the look-alike key, not on the name: a claim without a key leaves both
        // columns NULL, the state in which unkeyedGamesNames lists it.
        const Param account = c.lookalikeKey.empty() ? Param() : text(c.name);
        // No conflict target: a taken name and a taken look-alike key both refuse the claim.
        if (lease
                ->query(
                    "INSERT INTO games_players (name, token_hash, claim_hash, lookalike_key, account_name) "
                    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING",
                    {text(c.name), text(c.tokenHash), claim, key, account})
                .affected() == 1)
            return true;
        // The insert was refused, and without a claim hash there is nothing to show that the name
        // belongs to this caller.
        if (c.claimHash.empty()) return false;
        // The same claim repeated: a matching claim hash replaces the token, so the holder can
        // claim the name again. A row whose claim_hash is NULL does not match, because a
        // comparison with NULL is not true in SQL.
        return lease
                   ->query("UPDATE games_players SET token_hash = $1 WHERE name = $2 AND claim_hash = $3",
                           {text(c.tokenHash), text(c.name), claim})
                   .affected() == 1;
    }

    std::optional<std::string> gamesTokenHash(std::string_view name) override {
        auto lease = acquire();
        auto r = lease->query("SELECT token_hash FROM games_players WHERE name = $1", {text(name)});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    std::optional<std::string> gamesAccountTokenHash(std::string_view accountName) override {
        auto lease = acquire();
        auto r =
            lease->query("SELECT token_hash FROM games_players WHERE account_name = $1", {text(accountName)});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    std::vector<std::string> unkeyedGamesNames() override {
        auto lease = acquire();
        // In order of creation, so that passing the names on to keyGamesNames in this order
        // settles a clash in favour of the oldest.
        auto r = lease->query("SELECT name FROM games_players WHERE lookalike_key IS NULL AND account_name "
                              "IS NULL ORDER BY seq",
                              {});
        std::vector<std::string> names;
        for (int row = 0; row < r.rows(); ++row)
            names.push_back(r.text(row, 0));
        return names;
    }

    void keyGamesNames(const std::vector<GamesNameKeys>& keys) override {
        if (keys.empty()) return;
        write([&](Connection& db) {
            // Each UPDATE sees the ones before it in the transaction, so of two names with the
            // same key the earlier in the list gets it and the other keeps NULL. Without the NOT
            // EXISTS the second would break the UNIQUE constraint and undo the whole list.
            for (const GamesNameKeys& k : keys) {
                if (!k.lookalikeKey.empty())
                    db.query("UPDATE games_players SET lookalike_key = $1 WHERE name = $2 AND NOT EXISTS "
                             "(SELECT 1 FROM games_players WHERE lookalike_key = $1)",
                             {text(k.lookalikeKey), text(k.name)});
                if (!k.accountName.empty())
                    db.query("UPDATE games_players SET account_name = $1 WHERE name = $2 AND NOT EXISTS "
                             "(SELECT 1 FROM games_players WHERE account_name = $1)",
                             {text(k.accountName), text(k.name)});
            }
        });
    }

    int postScores(std::string_view name, const std::vector<ScorePost>& posts) override {
        int fresh = 0;
        write([&](Connection& db) {
            fresh = 0;
            for (const ScorePost& post : posts) {
                // The pair of name and id is what makes a post repeatable: one sent again returns
                // no row and is skipped, even if its score differs. The seq returned is the post's
                // place in time, used for ties.
                auto r = db.query("INSERT INTO games_posts (name, id) VALUES ($1, $2) "
                                  "ON CONFLICT (name, id) DO NOTHING RETURNING seq",
                                  {text(name), text(post.id)});
                if (r.rows() == 0) continue;
                // Counts posts not seen before, whether or not they improve a score.
                ++fresh;
                // Keeps the best score for each name and board. The comparison is strict, so an
                // equal score leaves the row and its older seq: 120 at seq 7 stays at 7 after
                // another 120 at seq 9, while 130 at seq 10 replaces both. Whoever reached a score
                // first is thus listed first.
                db.query("INSERT INTO games_scores (board, name, score, seq) VALUES ($1, $2, $3, $4) "
                         "ON CONFLICT (board, name) DO UPDATE SET score = excluded.score, seq = excluded.seq "
                         "WHERE excluded.score > games_scores.score",
                         {text(post.board), text(name), number(post.score), number(r.integer(0, 0))});
            }
        });
        return fresh;
    }

    BoardPage readBoard(std::string_view board, int count, std::string_view name) override {
        auto lease = acquire();
        BoardPage page;
        auto top = lease->query("SELECT name, score FROM games_scores WHERE board = $1 "
                                "ORDER BY score DESC, seq ASC LIMIT $2",
                                {text(board), number(count)});
        // The 0 stands in for the rank, which rankInOrder fills in from the sorted list.
        for (int i = 0; i < top.rows(); ++i) page.top.push_back({top.text(i, 0), top.integer(i, 1), 0});
        rankInOrder(page.top);
        if (name.empty()) return page;
        // The rank is one more than the number of strictly higher scores, so equal scores share
        // it: among 300, 200 and 200, both of the latter are second. This works for a player far
        // below the rows listed above.
        auto r = lease->query("SELECT s.score, (SELECT COUNT(*) FROM games_scores o WHERE o.board = s.board "
                              "AND o.score > s.score) FROM games_scores s WHERE s.board = $1 AND s.name = $2",
                              {text(board), text(name)});
        // A name with no score on this board leaves mine unset.
        if (r.rows() == 1) page.mine = BoardEntry{std::string(name), r.integer(0, 0), r.integer(0, 1) + 1};
        return page;
    }

    // ---- Bounds on what a player claims alone ----

    bool spendAllowance(std::string_view holder, std::string_view kind, const AllowanceDecision& decide) override {
        bool spent = false;
        write([&](Connection& db) {
            // The row is made first so that it can be locked: two claims of one holder go in turn.
            db.query("INSERT INTO claim_allowances VALUES ($1, $2, $3, 0, 0, 0) ON CONFLICT DO NOTHING",
                     {text(holder), text(kind), number(kNoAllowanceYet)});
            // FOR UPDATE holds the row until the commit, so a second claim of this holder and kind
            // waits here and then reads the values the first one left.
            auto r = db.query("SELECT spent_until, high_victoire, high_defaite, high_score FROM claim_allowances "
                              "WHERE holder = $1 AND kind = $2 FOR UPDATE",
                              {text(holder), text(kind)});
            std::optional<Allowance> held;
            // The marker is turned into nullopt, so decide can tell a holder who has spent nothing
            // yet from one with stored values.
            if (r.rows() == 1 && r.integer(0, 0) != kNoAllowanceYet)
                held = Allowance{r.integer(0, 0), {r.integer(0, 1), r.integer(0, 2), r.integer(0, 3)}};
            // Runs with the row locked and a connection in use, so a slow decide holds up other
            // claims of the same holder and kind.
            AllowanceChange change = decide(held);
            spent = change.accepted;
            // Nothing to store: the row keeps its former values, or its marker, in which case the
            // next claim again starts with no allowance. accepted is still returned as decided.
            if (!change.keep) return;
            const Allowance* next = &*change.keep;
            // highs is ordered victoire, defaite, score, here as where it is built from the
            // columns above.
            db.query("UPDATE claim_allowances SET spent_until = $3, high_victoire = $4, high_defaite = $5, "
                     "high_score = $6 WHERE holder = $1 AND kind = $2",
                     {text(holder), text(kind), number(next->spentUntilMs), number(next->highs[0]),
                      number(next->highs[1]), number(next->highs[2])});
        });
        return spent;
    }

    std::optional<Team> keptTeam(std::string_view pseudo) override {
        auto lease = acquire();
        auto kept = lease->query("SELECT team FROM account_teams WHERE pseudo = $1", {text(pseudo)});
        if (kept.rows() != 1) return std::nullopt;
        // A stored name that parseTeam does not recognise is read as Rouge.
        return parseTeam(kept.text(0, 0)).value_or(Team::Rouge);
    }

    Team keepTeam(std::string_view pseudo, std::optional<Team> adopt) override {
        // Kept once, read ever after: the lock below is only for an account's first team.
        if (auto kept = keptTeam(pseudo)) return *kept;
        Team team = Team::Rouge;
        write([&](Connection& db) {
            // Locks the counts first, as assignTeam does: two first requests of one account go in turn.
            auto counts = db.query("SELECT team, players FROM team_counts ORDER BY team FOR UPDATE", {});
            // Looked up again under the lock, since another request for this account may have
            // stored a team after the check at the top. Without it the INSERT below would fail on
            // the primary key.
            auto kept = db.query("SELECT team FROM account_teams WHERE pseudo = $1", {text(pseudo)});
            if (kept.rows() == 1) {
                team = parseTeam(kept.text(0, 0)).value_or(Team::Rouge);
                return;
            }
            // An adopted team is recorded without touching team_counts; a team chosen here is
            // added to them.
            if (adopt) {
                team = *adopt;
            } else {
                // The same choice as in assignTeam: the smaller team, and Rouge on a tie.
                std::int64_t rouge = 0, bleu = 0;
                for (int i = 0; i < counts.rows(); ++i) (counts.text(i, 0) == "Rouge" ? rouge : bleu) = counts.integer(i, 1);
                team = bleu < rouge ? Team::Bleu : Team::Rouge;
                db.query("UPDATE team_counts SET players = players + 1 WHERE team = $1", {text(teamName(team))});
            }
            db.query("INSERT INTO account_teams VALUES ($1, $2)", {text(pseudo), text(teamName(team))});
        });
        return team;
    }

private:
    // The login limits' counts, one row a key, each read and written under its row's lock.
    class StoredLimitRecords final : public LimitRecords {
      public:
        explicit StoredLimitRecords(PostgresStore& store) : store_(store) {}
        void update(const std::vector<std::string>& keys, std::int64_t nowMs, const Change& change) override {
            std::vector<std::string> sorted = keys; // locked in one order everywhere
            std::sort(sorted.begin(), sorted.end());
            ArrayParam keyArray;
            for (const std::string& key : sorted) keyArray.addText(key);
            store_.write([&](Connection& db) {
                // FOR UPDATE can lock just rows that exist, so missing keys get an empty one
                // first. Its forget_at of 0 lies in the past for a present-day nowMs, so it reads
                // as no record below.
                db.query("INSERT INTO login_limits SELECT k, '', 0 FROM unnest($1::text[]) AS k ORDER BY k "
                         "ON CONFLICT DO NOTHING",
                         {keyArray.text()});
                auto r = db.query("SELECT key, record, forget_at FROM login_limits WHERE key = ANY($1::text[]) "
                                  "ORDER BY key FOR UPDATE",
                                  {keyArray.text()});
                // A record counts while its time is still ahead: forget_at 5000 is held at nowMs
                // 4999 and treated as absent at 5000, even if the row has not been deleted yet.
                std::map<std::string, Record> held;
                for (int row = 0; row < r.rows(); ++row)
                    if (r.integer(row, 2) > nowMs) held[r.text(row, 0)] = {r.text(row, 1), r.integer(row, 2)};
                // In the caller's order of keys, not the sorted one used for locking, because
                // change sees the records by position. It may edit them but must leave their
                // number as it is, since the loop below indexes them by key.
                std::vector<Record> records;
                for (const std::string& key : keys) records.push_back(held.count(key) ? held[key] : Record{});
                std::vector<Record> before = records;
                change(records);
                // Compared with the copy taken before, so a key that change left alone costs no
                // UPDATE.
                for (std::size_t i = 0; i < keys.size(); ++i)
                    if (records[i].text != before[i].text || records[i].forgetAtMs != before[i].forgetAtMs)
                        db.query("UPDATE login_limits SET record = $2, forget_at = $3 WHERE key = $1",
                                 {text(keys[i]), text(records[i].text), number(records[i].forgetAtMs)});
                // Now and then, the counts past their time go.
                if (++updates_ % 1024 == 0)
                    db.query("DELETE FROM login_limits WHERE forget_at <= $1", {number(nowMs)});
            });
        }

      private:
        PostgresStore& store_;
        // Counts the updates made through this store alone, so each node deletes old rows on its
        // own 1024th, 2048th and so on. Atomic because updates run on several threads at once.
        std::atomic<std::uint64_t> updates_{0};
    };

    // Hears the notifications every node's queueNotice sends, on a connection of its own, and
    // tells the watcher of the others'. The connection is asked a question every few seconds, so
    // that one cut off is noticed, dropped and opened again; the watcher then hears that some
    // notifications may have been missed.
    void listen() {
        service::nameThisThread("pg-listen");
        constexpr auto kPoll = std::chrono::milliseconds(200);
        constexpr auto kCheckEvery = std::chrono::seconds(2);
        // The space is part of the comparison: without it, a tag of 12 would also match a payload
        // starting with 123. queueNotice builds payloads as tag, space, device id.
        const std::string own = nodeTag_ + " ";
        while (!stopListening_) {
            try {
                Connection db(conninfo_);
                // Named, so that an operator tells it from the pool's in pg_stat_activity.
                db.exec("SET application_name = 'semailles-backend listener'");
                // Comes before the watcher is told below. A notice queued after this is heard, and
                // one queued earlier is covered by that call, so none falls between the two.
                db.exec("LISTEN semailles_notices");
                listening_ = true;
                // An empty id stands for no particular device: notices may have been missed before
                // this connection was listening. It is sent on the first connection as well.
                tellWatcher("");
                auto checked = std::chrono::steady_clock::now();
                while (!stopListening_) {
                    // Payloads with this node's own tag are passed over, as are those without a
                    // space. For the rest, the part after the first space is the device id, so "77
                    // abc" gives "abc".
                    for (const std::string& payload : db.notifications(kPoll))
                        if (payload.rfind(own, 0) != 0 && payload.find(' ') != std::string::npos)
                            tellWatcher(payload.substr(payload.find(' ') + 1));
                    if (std::chrono::steady_clock::now() - checked >= kCheckEvery) {
                        // Throws StoreError when no answer comes within the deadline, which leaves
                        // this loop and opens a new connection. Polling alone would see a silently
                        // cut connection as one with no news.
                        db.exec("SELECT 1");
                        checked = std::chrono::steady_clock::now();
                    }
                }
            } catch (const StoreError&) {
                // dropped: opened again below
            }
            // Then waits up to a second, five steps of 200 ms, before trying again, so that an
            // unreachable server is not asked without pause. The steps let a shutdown through
            // quickly.
            listening_ = false;
            for (int i = 0; i < 5 && !stopListening_; ++i)
                std::this_thread::sleep_for(kPoll);
        }
    }

    void tellWatcher(const std::string& idonesignal) {
        // The watcher runs with the mutex held, so once watchNotices has returned the former
        // watcher is no longer running. For the same reason a watcher must not call watchNotices
        // itself: it would wait for its own lock.
        std::lock_guard lock(watchMutex_);
        if (watcher_) watcher_(idonesignal);
    }

    // Marks a row made only to be locked: no claim spent from it yet.
    static constexpr std::int64_t kNoAllowanceYet = std::numeric_limits<std::int64_t>::min();

    // Gives its connection back when it goes out of scope, also when an exception passes through.
    // It can be neither copied nor moved, so that happens once; acquire can still return it by
    // value because the object is built directly in the caller.
    class Lease {
    public:
        Lease(PostgresStore& store, std::unique_ptr<Connection> c) : store_(store), c_(std::move(c)) {}
        ~Lease() { store_.release(std::move(c_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection* operator->() { return c_.get(); }
        Connection& operator*() { return *c_; }

    private:
        PostgresStore& store_;
        std::unique_ptr<Connection> c_;
    };

    Lease acquire() {
        std::unique_lock lock(poolMutex_);
        // Waits until a connection is idle or there is room to open one, and gives up with
        // StoreError at the deadline. A thread that asks for a second lease while holding one uses
        // up another place in the pool.
        if (!poolChanged_.wait_for(lock, kAnswerDeadline,
                                   [&] { return !idle_.empty() || open_ < maxConnections_; }))
            throw StoreError("postgres: no connection free within " +
                             std::to_string(kAnswerDeadline.count()) + " s");
        if (!idle_.empty()) {
            // The connection returned last goes out first, which favours one that already has its
            // statements prepared.
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
        // The place is taken before the mutex is released, so threads connecting at the same time
        // cannot go beyond maxConnections_. Connecting itself may take seconds and is done without
        // the lock, leaving the others free to lease and release.
        ++open_;
        lock.unlock();
        try {
            return Lease(*this, std::make_unique<Connection>(conninfo_));
        } catch (...) {
            // Gives back the place taken above and wakes a waiter, who may try in turn. Without
            // this each failed connect would shrink the pool for good.
            release(nullptr);
            throw;
        }
    }

    // A broken connection is dropped; the next lease opens a fresh one.
    void release(std::unique_ptr<Connection> c) {
        {
            std::lock_guard lock(poolMutex_);
            // A null c is a connection that could not be opened. A broken one is closed when c is
            // destroyed, after the lock is released.
            if (c && c->healthy())
                idle_.push_back(std::move(c));
            else
                --open_;
        }
        // Either outcome lets one waiter go on, with the idle connection or with the freed place,
        // so one is woken in both cases.
        poolChanged_.notify_one();
    }

    struct ZoneIncrement {
        const ZoneMap* map; // the same for every increment: the backend has one
        std::size_t index;
        Team team;
        int inc;
        ZoneSnapshot result;
        std::exception_ptr error;
    };

    void applyZoneIncrements(const std::vector<ZoneIncrement*>& batch) {
        // Needs at least one job in the batch.
        const ZoneMap& map = *batch.front()->map;
        try {
            write([&](Connection& db) {
                auto states = readZones(db, map, true).states;
                std::vector<bool> changed(states.size(), false);
                // Takes one number per job in a single UPDATE, and the loop below hands them out
                // in batch order.
                std::uint64_t version = numberZoneWrites(db, batch.size());
                for (ZoneIncrement* job : batch) {
                    applyIncrement(map, states, job->index, job->team, job->inc);
                    changed[job->index] = true;
                    // A copy of the states as they stand after this job, without the later ones of
                    // the batch: each caller gets the snapshot it would have had if the increments
                    // had been applied one by one.
                    job->result = {version++, states};
                }
                // Six parallel lists, one per column: the elements at one position form one row of
                // unnest below. Each pass must therefore add exactly one element to each list.
                ArrayParam numeros, holders, rouges, bleus, holds, notified;
                for (std::size_t i = 0; i < states.size(); ++i) {
                    if (!changed[i]) continue;
                    const ZoneState& s = states[i];
                    numeros.addNumber(map.zones[i].numero);
                    holders.addText(teamName(s.royaumeactuelle));
                    rouges.addNumber(s.scorerouge);
                    bleus.addNumber(s.scorebleu);
                    holds.addNumber(s.hold);
                    notified.addText(s.isnotifsent ? "true" : "false");
                }
                // One statement writes the changed zones, however many jobs touched each.
                // datedernierenotif is left out, since increments do not set it.
                db.query("UPDATE zones AS z SET royaumeactuelle = v.royaumeactuelle, scorerouge = v.scorerouge, "
                         "scorebleu = v.scorebleu, hold = v.hold, isnotifsent = v.isnotifsent FROM unnest($1::int[], "
                         "$2::text[], $3::bigint[], $4::bigint[], $5::int[], $6::boolean[]) AS v (numero, "
                         "royaumeactuelle, scorerouge, scorebleu, hold, isnotifsent) WHERE z.numero = v.numero",
                         {numeros.text(), holders.text(), rouges.text(), bleus.text(), holds.text(), notified.text()});
            });
        } catch (...) {
            // The transaction is undone as a whole, so no job of the batch took effect and each
            // caller gets the error. Results already filled in are not returned, because the
            // callers look at error first.
            for (ZoneIncrement* job : batch) job->error = std::current_exception();
        }
    }

    struct CounterUpdate {
        std::string pseudo;
        std::string os;
        Counters counters;
        bool found;
        std::exception_ptr error;
    };

    void applyCounterUpdates(const std::vector<CounterUpdate*>& batch) {
        try {
            // Of two updates of one account in a batch, the later stays, as if they ran in turn.
            std::map<std::string_view, const CounterUpdate*> latest;
            // An UPDATE joined to two rows for the same account would apply one of them, and
            // PostgreSQL does not say which; one row per account settles it. The keys are views
            // into the jobs, which outlive this map.
            for (const CounterUpdate* job : batch) latest[job->pseudo] = job;
            ArrayParam pseudos, oses, victoires, defaites, scores, meilleurs;
            for (const auto& [pseudo, job] : latest) {
                pseudos.addText(pseudo);
                oses.addText(job->os);
                victoires.addNumber(job->counters.victoire);
                defaites.addNumber(job->counters.defaite);
                scores.addNumber(job->counters.score);
                meilleurs.addNumber(job->counters.meilleurscore);
            }
            // A plain lease is enough: the batch is one statement, which commits by itself before
            // finish returns.
            auto lease = acquire();
            auto r = lease->query(
                "UPDATE accounts AS a SET os = v.os, victoire = v.victoire, defaite = v.defaite, score = v.score, "
                "meilleurscore = v.meilleurscore FROM unnest($1::text[], $2::text[], $3::int[], $4::int[], $5::int[], "
                "$6::int[]) AS v (pseudo, os, victoire, defaite, score, meilleurscore) "
                "WHERE a.pseudo = v.pseudo COLLATE \"C\" RETURNING a.pseudo",
                {pseudos.text(), oses.text(), victoires.text(), defaites.text(), scores.text(), meilleurs.text()});
            // RETURNING lists the accounts that existed. Every job of such an account is marked
            // found, including one whose values gave way to a later job.
            std::set<std::string> found;
            for (int row = 0; row < r.rows(); ++row) found.insert(r.text(row, 0));
            for (CounterUpdate* job : batch) job->found = found.count(job->pseudo) > 0;
        } catch (...) {
            for (CounterUpdate* job : batch) job->error = std::current_exception();
        }
    }

    // Runs body once, without retrying, and commits when it returns, also by an early return. The
    // body must work through the connection it is given: another method of the store would lease a
    // second one, outside this transaction, and could wait for a pool that this call is holding. A
    // StoreError for a COMMIT that missed its deadline does not tell whether the server still
    // carried it out.
    template <class F> void write(F&& body) {
        auto lease = acquire();
        lease->exec("BEGIN");
        try {
            body(*lease);
            lease->exec("COMMIT");
        } catch (...) {
            try {
                // Puts the connection back in a usable state for the pool. One that is broken or
                // late is closed instead, and the server undoes an open transaction when its
                // session ends.
                if (lease->healthy()) lease->exec("ROLLBACK");
            } catch (const StoreError&) {
                // nothing more to undo on a connection that failed
            }
            throw;
        }
    }

    // The zones and the version of the last write they include, read in one statement.
    static ZoneSnapshot readZones(Connection& db, const ZoneMap& map, bool forUpdate) {
        // Starts from the map's initial states, so a zone without a stored row still has a state.
        // With no rows at all, the version stays 0.
        ZoneSnapshot snapshot{0, initialStates(map)};
        // The locking form goes through the rows in numero order, so two writers take their locks
        // in the same order and one waits for the other instead of each holding what the other
        // needs. Callers that lock use just the states and take their version from
        // numberZoneWrites.
        auto r = forUpdate ? db.query("SELECT numero, royaumeactuelle, scorerouge, scorebleu, hold, datedernierenotif, "
                                      "isnotifsent, (SELECT version FROM zone_version) FROM zones ORDER BY numero "
                                      "FOR UPDATE",
                                      {})
                           : db.query("SELECT numero, royaumeactuelle, scorerouge, scorebleu, hold, datedernierenotif, "
                                      "isnotifsent, (SELECT version FROM zone_version) FROM zones",
                                      {});
        for (int i = 0; i < r.rows(); ++i) {
            // PostgreSQL sends a boolean as "t" or "f" in text results.
            placeStoredZone(map, snapshot.states,
                            {r.integer(i, 0), r.text(i, 1), r.integer(i, 2), r.integer(i, 3), r.integer(i, 4),
                             r.text(i, 5), r.text(i, 6) == "t"});
            snapshot.version = static_cast<std::uint64_t>(r.integer(i, 7));
        }
        return snapshot;
    }

    // Numbers `count` zone writes, while every zone row is locked: in the order every node applies
    // them. Returns the first number.
    static std::uint64_t numberZoneWrites(Connection& db, std::size_t count) {
        // The UPDATE locks the single version row until the commit and is undone with the
        // transaction, so a failed write leaves no gap in the numbers.
        auto r = db.query("UPDATE zone_version SET version = version + $1 RETURNING version",
                          {number(static_cast<std::int64_t>(count))});
        // At version 40 with a count of 3 the row becomes 43, and 43 - 3 + 1 gives 41: the caller
        // owns 41, 42 and 43.
        return static_cast<std::uint64_t>(r.integer(0, 0)) - count + 1;
    }

    std::string conninfo_;
    int maxConnections_;
    // Guards idle_ and open_, which must change together for acquire's check to hold.
    std::mutex poolMutex_;
    std::condition_variable poolChanged_;
    std::vector<std::unique_ptr<Connection>> idle_;
    // Connections leased, idle or being opened. The listener's own connection is not among them.
    int open_ = 0;
    // Tells this node's notifications from the others' on the channel they share.
    const std::string nodeTag_ = std::to_string(std::random_device{}()) + std::to_string(std::random_device{}());
    // Guards watcher_ and the starting of listener_. The two flags below are atomic because they
    // are read without it.
    std::mutex watchMutex_;
    NoticeQueued watcher_;
    // Takes a reference to the store while it is still being built, which works because the
    // constructor just keeps it.
    StoredLimitRecords limitRecords_{*this};
    std::atomic<bool> stopListening_{false};
    std::atomic<bool> listening_{false};
    std::thread listener_;
    // The two groups are declared last and so destroyed first, while the pool their functions use
    // still exists. Fields added later that those functions need belong above them.
    GroupCommit<ZoneIncrement> zoneIncrements_{
        [this](const std::vector<ZoneIncrement*>& batch) { applyZoneIncrements(batch); }};
    GroupCommit<CounterUpdate> counterUpdates_{
        [this](const std::vector<CounterUpdate*>& batch) { applyCounterUpdates(batch); }};
};

} // namespace

// Returns once the schema is up to date, and throws StoreError if the server cannot be reached or
// a migration fails. maxConnections must be at least 1, since the constructor itself needs a
// connection from the pool; the listener opens one more beyond that number.
std::unique_ptr<Store> openPostgresStore(const std::string& conninfo, int maxConnections) {
    return std::make_unique<PostgresStore>(conninfo, maxConnections);
}

} // namespace semailles::backend
