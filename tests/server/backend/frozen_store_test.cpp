// A PostgreSQL server that stops answering (frozen with SIGSTOP, as a stalled host or a full I/O
// queue would leave it) makes the backend answer 503 within its deadlines, /health included,
// instead of holding every request for as long as the freeze lasts; it serves again once thawed.
// The cluster is this test's own: freezing the shared one would stall the other tests.
#include "backend_process.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>

namespace semailles::backend::testing {
namespace {

using namespace std::chrono_literals;

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

class OwnCluster {
  public:
    OwnCluster() {
        char pattern[] = "/tmp/semailles-frozen.XXXXXX";
        state_ = mkdtemp(pattern);
        started_ =
            std::system(("bash " SEMAILLES_CLUSTER_SCRIPT " start " + state_ + " >/dev/null").c_str()) == 0;
    }
    ~OwnCluster() {
        signal(SIGCONT);
        std::system(("bash " SEMAILLES_CLUSTER_SCRIPT " stop " + state_ + " >/dev/null 2>&1").c_str());
        std::filesystem::remove_all(state_);
    }
    bool started() const { return started_; }
    std::string conninfo() const { return firstLine(state_ + "/conninfo"); }
    const std::string& folder() const { return state_; }
    // The server and every process it started.
    void signal(int sig) {
        if (!started_) return;
        pid_t server = std::atoi(firstLine(firstLine(state_ + "/datadir") + "/data/postmaster.pid").c_str());
        if (server <= 0) return;
        ::kill(server, sig);
        DIR* proc = opendir("/proc");
        while (dirent* entry = proc ? readdir(proc) : nullptr) {
            pid_t pid = std::atoi(entry->d_name);
            if (pid <= 0) continue;
            std::string stat = firstLine("/proc/" + std::string(entry->d_name) + "/stat");
            auto close = stat.rfind(')');
            if (close == std::string::npos) continue;
            int ppid = 0;
            char state = 0;
            if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == server)
                ::kill(pid, sig);
        }
        if (proc) closedir(proc);
    }

  private:
    std::string state_;
    bool started_ = false;
};

struct Timed {
    int status = 0;
    std::chrono::steady_clock::duration took{};
};

Timed get(int port, const std::string& path, const std::string& form = {}) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(60, 0);
    auto start = std::chrono::steady_clock::now();
    auto res = form.empty() ? c.Get(path) : c.Post(path, form, "application/x-www-form-urlencoded");
    return {res ? res->status : 0, std::chrono::steady_clock::now() - start};
}

TEST(FrozenPostgres, RequestsAndHealthAre503WithinSecondsAndServeAgainOnceThawed) {
    OwnCluster cluster;
    ASSERT_TRUE(cluster.started()) << "scripts/postgres-test-cluster could not start a cluster";
    BackendProcess server({"--postgres", cluster.conninfo()}, cluster.folder() + "/backend.log");
    ASSERT_GT(server.port(), 0) << "the backend did not start";
    const std::string ask = "methode=ispseudoexiste&pseudo=Awa";
    ASSERT_EQ(get(server.port(), "/health").status, 200);
    ASSERT_EQ(get(server.port(), "/connectunity/joueur.php", ask).status, 200);

    cluster.signal(SIGSTOP);
    for (const auto& [path, form] : {std::pair<std::string, std::string>{"/connectunity/joueur.php", ask},
                                     std::pair<std::string, std::string>{"/health", ""}}) {
        Timed frozen = get(server.port(), path, form);
        EXPECT_EQ(frozen.status, 503) << path;
        EXPECT_LT(frozen.took, 15s) << path; // the deadlines are 3 s to connect and 5 s to answer
    }

    cluster.signal(SIGCONT);
    int health = 0;
    for (int i = 0; i < 20 && health != 200; ++i) {
        health = get(server.port(), "/health").status;
        if (health != 200) std::this_thread::sleep_for(250ms);
    }
    EXPECT_EQ(health, 200);
    EXPECT_EQ(get(server.port(), "/connectunity/joueur.php", ask).status, 200);
}

// A store that still reads but can no longer write (a full disk, a database turned read-only)
// is not healthy: /health writes to find out.
TEST(ReadOnlyPostgres, HealthSaysSoWhileReadsStillWork) {
    OwnCluster cluster;
    ASSERT_TRUE(cluster.started()) << "scripts/postgres-test-cluster could not start a cluster";
    BackendProcess server({"--postgres", cluster.conninfo()}, cluster.folder() + "/backend.log");
    ASSERT_GT(server.port(), 0) << "the backend did not start";
    ASSERT_EQ(get(server.port(), "/health").status, 200);
    // New sessions may only read; the backend's own are ended, so that it opens new ones.
    ASSERT_EQ(
        std::system(
            ("psql -q \"" + cluster.conninfo() +
             "\" -c 'ALTER DATABASE postgres SET default_transaction_read_only = on' -c "
             "'SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
             "AND pid <> pg_backend_pid()' >/dev/null")
                .c_str()),
        0);
    const std::string read = "methode=ispseudoexiste&pseudo=Awa";
    int reads = 0;
    for (int i = 0; i < 10 && reads != 200; ++i)
        reads = get(server.port(), "/connectunity/joueur.php", read).status;
    EXPECT_EQ(reads, 200); // past the connections that were ended
    EXPECT_EQ(get(server.port(), "/health").status, 503);
    EXPECT_EQ(get(server.port(), "/health").status, 503);
}

} // namespace
} // namespace semailles::backend::testing
