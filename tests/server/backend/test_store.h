#pragma once

#include "server/backend/store.h"

#include <memory>
#include <string>
#include <vector>

namespace semailles::backend::testing {

// A fresh, empty store for one test, on the store named by SEMAILLES_TEST_STORE: "sqlite" (a file
// in a temporary folder) or "postgres:STATE_DIR" (a new database in the cluster that
// scripts/postgres-test-cluster started with that state folder). Throws with a clear message when
// the PostgreSQL cluster is not there: a PostgreSQL run never quietly falls back to SQLite.
class TestStore {
public:
    TestStore();
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    bool isPostgres() const { return !conninfo_.empty(); }
    std::unique_ptr<Store> open() const;
    // The semailles-backend options that select this store.
    std::vector<std::string> serverArgs() const;
    const std::string& folder() const { return folder_; }
    // The first column of every row `sql` reads, straight from the store under test (SQL both
    // stores speak): for a test that checks what is kept, not what the operations answer.
    std::vector<std::string> column(const std::string& sql) const;

  private:
    std::string folder_;
    std::string sqlitePath_;
    std::string adminConninfo_;
    std::string database_;
    std::string conninfo_;
};

std::string sourceZonesPath();

} // namespace semailles::backend::testing
