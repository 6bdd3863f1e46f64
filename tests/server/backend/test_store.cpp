/*
 * Gives each test a store of its own and removes it afterwards. The constructor reads
 * SEMAILLES_TEST_STORE and either settles on a file path in a new temporary folder or creates a
 * new database in a running PostgreSQL cluster. From then on conninfo_ decides every branch: while
 * it is empty the store is SQLite. Tests reach the store through the product's own Store, through
 * command-line options for a server, or through plain SQL that bypasses both.
 */
#include "test_store.h"

#include "server/backend/postgres_store.h"
#include "server/backend/sqlite_store.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace semailles::backend::testing {
namespace {

// Opens a connection for this one statement and closes it on both paths. The error text is copied
// into a string before PQfinish, which frees the buffer it comes from.
void adminExec(const std::string& conninfo, const std::string& sql) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the PostgreSQL test cluster (" + conninfo + "): " + message);
    }
    PGresult* r = PQexec(conn, sql.c_str());
    // PGRES_COMMAND_OK means success without rows, so a SELECT passed here would be reported as a
    // failure.
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    std::string message = PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("PostgreSQL test cluster: " + sql + ": " + message);
}

} // namespace

std::string sourceZonesPath() { return SEMAILLES_SOURCE_ZONES; }

TestStore::TestStore() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/semailles-backend-test.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    const char* env = std::getenv("SEMAILLES_TEST_STORE");
    std::string which = env ? env : "sqlite";
    if (which == "sqlite") {
        sqlitePath_ = folder_ + "/backend.sqlite";
        return;
    }
    if (which.rfind("postgres:", 0) != 0)
        throw std::runtime_error("SEMAILLES_TEST_STORE must be sqlite or postgres:STATE_DIR, not " + which);
    // The prefix "postgres:" is 9 characters long, so "postgres:/tmp/pg" leaves "/tmp/pg".
    std::string state = which.substr(9);
    std::ifstream in(state + "/conninfo");
    if (!std::getline(in, adminConninfo_) || adminConninfo_.empty())
        throw std::runtime_error("the PostgreSQL test cluster is not running: no " + state +
                                 "/conninfo (scripts/postgres-test-cluster start " + state + " failed or was not run)");
    std::random_device random;
    // The process id and a random number keep test processes that share a cluster from choosing
    // the same name. The name has only lowercase letters, digits and underscores, so the SQL needs
    // no quoting.
    database_ = "semailles_t" + std::to_string(::getpid()) + "_" + std::to_string(random() % 1'000'000'000);
    adminExec(adminConninfo_, "CREATE DATABASE " + database_);
    conninfo_ = adminConninfo_ + " dbname=" + database_;
}

TestStore::~TestStore() {
    if (!database_.empty()) {
        try {
            // FORCE ends sessions still connected to the database, which would otherwise make the
            // drop fail.
            adminExec(adminConninfo_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        } catch (const std::exception&) {
            // the cluster is thrown away at the end of the run anyway
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::vector<std::string> TestStore::column(const std::string& sql) const {
    std::vector<std::string> values;
    if (isPostgres()) {
        PGconn* conn = PQconnectdb(conninfo_.c_str());
        // A failed connection needs no check of its own: the result status is then not
        // PGRES_TUPLES_OK, and the throw below reports it.
        PGresult* r = PQexec(conn, sql.c_str());
        bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        for (int row = 0; ok && row < PQntuples(r); ++row)
            values.emplace_back(PQgetvalue(r, row, 0));
        std::string message = PQerrorMessage(conn);
        PQclear(r);
        PQfinish(conn);
        if (!ok) throw std::runtime_error("PostgreSQL test store: " + sql + ": " + message);
        return values;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // Opening read-only never creates the file, so a query made before the store exists fails
    // instead of reading an empty database.
    bool ok = sqlite3_open_v2(sqlitePath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // SQL NULL gives a null pointer here and becomes "", which is also what PQgetvalue returns
        // for NULL.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        values.emplace_back(text ? text : "");
    }
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (!ok || rc != SQLITE_DONE) throw std::runtime_error("SQLite test store: " + sql + ": " + message);
    return values;
}

std::unique_ptr<Store> TestStore::open() const {
    if (isPostgres()) return openPostgresStore(conninfo_, 4);
    return openSqliteStore(sqlitePath_);
}

std::vector<std::string> TestStore::serverArgs() const {
    if (isPostgres()) return {"--postgres", conninfo_, "--store-connections", "4"};
    return {"--sqlite", sqlitePath_};
}

} // namespace semailles::backend::testing
