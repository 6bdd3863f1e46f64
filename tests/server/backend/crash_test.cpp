/*
 * Runs the backend as a separate process so that it can be killed for real, then starts another on
 * the same store. One test has threads create accounts over HTTP, kills the process midway, and
 * looks for every confirmed account, first through the restarted server and then in the store
 * itself. The other checks that a SQLite file serves one backend at a time. In both, the TestStore
 * outlives the processes, and each inner block ends the first process before the next one starts
 * on that store.
 */
#include "backend_process.h"
#include "online/backend_requests.h"
#include "test_store.h"

#include <httplib.h>
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace semailles::backend::testing {
namespace {

namespace requests = online::requests;

// Gives an empty string both when no answer came and when the status is not 200, so callers
// comparing with an expected body fail in either case.
std::string post(int port, const std::string& body) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30, 0);
    auto res = c.Post("/connectunity/joueur.php", body, "application/x-www-form-urlencoded");
    return res && res->status == 200 ? res->body : "";
}

TEST(CrashRecovery, EveryAcknowledgedAccountSurvivesASigkill) {
    TestStore where;
    std::vector<std::string> acknowledged;
    {
        BackendProcess server(where.serverArgs(), where.folder() + "/first.log");
        ASSERT_GT(server.port(), 0) << "the backend did not start";
        std::mutex mutex;
        // Read by the writers without the mutex, hence atomic; the mutex guards only the list of
        // names.
        std::atomic<bool> dead{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < 4; ++w)
            writers.emplace_back([&, w] {
                httplib::Client c("127.0.0.1", server.port());
                for (int i = 0; i < 400 && !dead; ++i) {
                    std::string name = "crash" + std::to_string(w) + "_" + std::to_string(i);
                    auto res = c.Post("/connectunity/joueur.php",
                                      requests::creer(name, "c@x.fr", "mdp_" + name, "Niger", std::nullopt),
                                      "application/x-www-form-urlencoded");
                    // No answer means the account may or may not have been stored, so its name is
                    // not recorded and nothing is expected of it.
                    if (!res) break;
                    if (res->body.rfind("True\n", 0) == 0) {
                        std::lock_guard lock(mutex);
                        acknowledged.push_back(name);
                    }
                }
            });
        // Kill it in the middle of the stream, once some creations went through.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for 12 confirmed accounts out of at most 1600 (4 writers of 400), so the kill
        // lands while requests are still being sent. After 20 seconds the loop gives up and the
        // count check below decides.
        while (std::chrono::steady_clock::now() < until) {
            {
                std::lock_guard lock(mutex);
                if (acknowledged.size() >= 12) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A process ended by a signal has no exit code and is reported as -1, unlike the 0
        // expected of the SIGTERM stop further down.
        EXPECT_EQ(server.signalAndWait(SIGKILL), -1);
        dead = true;
        // The joins must come before the block ends, since the writers use the server and the
        // mutex, and before the list is read without a lock.
        for (auto& t : writers) t.join();
    }
    ASSERT_GE(acknowledged.size(), 12u);

    BackendProcess again(where.serverArgs(), where.folder() + "/second.log");
    ASSERT_GT(again.port(), 0) << "the backend did not restart on the store it left";
    for (const std::string& name : acknowledged) {
        EXPECT_EQ(post(again.port(), requests::ispseudoexiste(name)), "True") << name;
    }
    // Spot-check that whole rows came back, hashes included.
    for (std::size_t i = 0; i < acknowledged.size(); i += 4) {
        const std::string& name = acknowledged[i];
        // Reading the record takes the password its writer chose, "mdp_" plus the name, so a match
        // shows that the hash survived along with the name. With 12 names this checks indices 0, 4
        // and 8.
        EXPECT_NE(post(again.port(), requests::lirepseudo(name, "mdp_" + name)).find("\"pseudo\":\"" + name + "\""),
                  std::string::npos)
            << name;
    }
    EXPECT_EQ(post(again.port(), requests::creer("apres", "a@x.fr", "m", "Benin", std::nullopt)).rfind("True\n", 0), 0u);
    EXPECT_EQ(again.signalAndWait(SIGTERM), 0); // SIGTERM stops it cleanly

    if (!where.isPostgres()) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((where.folder() + "/backend.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    auto store = where.open();
    for (const std::string& name : acknowledged) {
        auto a = store->findAccount(name);
        ASSERT_TRUE(a) << name;
        ASSERT_TRUE(a->passwordHash) << name;
        EXPECT_EQ(a->passwordHash->rfind("$argon2id$", 0), 0u);
    }
}

// Its board, caches and limits are a node's own: a second backend on the same SQLite file stops at
// once and says why, and one can start again once the first is gone, however it went.
TEST(OneSqliteNode, ASecondBackendOnTheSameFileRefusesToStart) {
    TestStore where;
    if (where.isPostgres()) GTEST_SKIP() << "several nodes share PostgreSQL";
    auto second = [&] {
        // Port 0 lets the system pick a free port, so the refusal cannot come from a port clash
        // with the first backend.
        std::string command = std::string(SEMAILLES_BACKEND_EXE) + " --listen 127.0.0.1:0 --zones " + sourceZonesPath();
        for (const auto& a : where.serverArgs()) command += " " + a;
        command += " 2>" + where.folder() + "/second.log";
        int status = std::system(command.c_str());
        std::ifstream log(where.folder() + "/second.log");
        std::string line;
        std::getline(log, line);
        // std::system returns a wait status, not an exit code: it is decoded here, and -1 stands
        // for a process that did not exit by itself.
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, line};
    };
    {
        BackendProcess first(where.serverArgs(), where.folder() + "/first.log");
        ASSERT_GT(first.port(), 0);
        auto [code, line] = second();
        EXPECT_EQ(code, 1);
        EXPECT_NE(line.find("another backend serves"), std::string::npos) << line;
        // SIGKILL leaves the process no chance to release anything, so the start below succeeds
        // only if its hold on the file ended with it.
        EXPECT_EQ(first.signalAndWait(SIGKILL), -1);
    }
    BackendProcess again(where.serverArgs(), where.folder() + "/again.log");
    EXPECT_GT(again.port(), 0);
}

} // namespace
} // namespace semailles::backend::testing
