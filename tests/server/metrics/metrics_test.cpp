// The metrics in the Prometheus text format: exact for a small registry, and accepted by
// `promtool check metrics` as both servers serve them after real traffic.
#include "server/metrics/endpoint.h"
#include "server/metrics/registry.h"
#include "tests/server/backend/in_process_backend.h"
#include "tests/server/backend/raw_client.h"
#include "tests/server/backend/test_store.h"
#include "tests/server/rooms/match_table.h"
#include "tests/server/rooms/server_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace semailles {
namespace {

using backend::testing::RawClient;

// The shell's exit status is 0 only when it finds the command; its output is thrown away.
bool havePromtool() {
    return std::system("command -v promtool >/dev/null 2>&1") == 0;
}

// promtool's complaints, empty when it accepts the text.
std::string promtoolComplaints(const std::string& text) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    std::string path = ::testing::TempDir() + "metrics-" + std::to_string(getpid()) + ".prom";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // promtool reads the file.
    std::ofstream(path) << text;
    std::string command = "promtool check metrics < " + path + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot run promtool";
    char buffer[512];
    // Reads to the end of the output before pclose collects the exit status. Lines longer than the
    // buffer arrive in pieces and are joined again by appending.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    int status = pclose(pipe);
    std::remove(path.c_str());
    // Only the exit status decides: output that comes with status 0 is dropped.
    return status == 0 ? std::string() : "promtool said: " + output;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in. The tests
// put it just before the promtool check, so their own expectations have already run on machines
// without the tool.
#define SKIP_WITHOUT_PROMTOOL()                                                                                   \
    if (!havePromtool()) GTEST_SKIP() << "no promtool: install the Debian package prometheus (bash scripts/setup)"

// Uses a new connection for each request and asks the server to close it. Without a response the
// status is set to 0 and the body is empty, so a caller's status check fails instead of seeing an
// old value.
std::string get(int port, const std::string& path, int* status = nullptr) {
    RawClient client(port);
    client.send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    auto response = client.response();
    if (status) *status = response ? response->status : 0;
    return response ? response->body : std::string();
}

TEST(Metrics, ARegistryRendersItsFamiliesInTheTextFormat) {
    metrics::Registry registry;
    auto& requests = registry.counters("t_requests_total", "Requests.", {"operation", "status"});
    requests.with({"login", "200"}).add(2);
    // The label value holds a quote, a backslash and a newline, the three characters the text
    // format wants escaped.
    requests.with({"say \"hi\"\\\n", "500"}).add();
    // 0.05 lies above the 0.01 bound and below 0.1. Buckets are cumulative, so they read 0, 1 and
    // 1, the last being the +Inf bucket that counts every observation.
    registry.histograms("t_seconds", "Latency.", {}, {0.01, 0.1}).with({}).observe(0.05);
    registry.gauge("t_open", "Open.", [] { return 3.0; });
    registry.counter("t_moves_total", "Moves.", [] { return 7.0; });
    // The whole text is compared, so the order counts too: families appear as they were
    // registered, each with its HELP and TYPE lines first.
    EXPECT_EQ(registry.text(), "# HELP t_requests_total Requests.\n"
                               "# TYPE t_requests_total counter\n"
                               "t_requests_total{operation=\"login\",status=\"200\"} 2\n"
                               "t_requests_total{operation=\"say \\\"hi\\\"\\\\\\n\",status=\"500\"} 1\n"
                               "# HELP t_seconds Latency.\n"
                               "# TYPE t_seconds histogram\n"
                               "t_seconds_bucket{le=\"0.01\"} 0\n"
                               "t_seconds_bucket{le=\"0.1\"} 1\n"
                               "t_seconds_bucket{le=\"+Inf\"} 1\n"
                               "t_seconds_sum 0.05\n"
                               "t_seconds_count 1\n"
                               "# HELP t_open Open.\n"
                               "# TYPE t_open gauge\n"
                               "t_open 3\n"
                               "# HELP t_moves_total Moves.\n"
                               "# TYPE t_moves_total counter\n"
                               "t_moves_total 7\n");
    // A family name can be registered only once, and a counter's name must end in _total. Both
    // mistakes throw at registration, before anything is served.
    EXPECT_THROW(registry.gauge("t_open", "Twice.", [] { return 0.0; }), std::logic_error);
    EXPECT_THROW(registry.counters("t_requests", "No suffix.", {}), std::logic_error);
    SKIP_WITHOUT_PROMTOOL();
    EXPECT_EQ(promtoolComplaints(registry.text()), "");
}

// The backend's own endpoint on a port of its own, after requests that succeed and fail.
TEST(Metrics, TheBackendsMetricsPassPromtool) {
    // Declared before the server so that it is destroyed after it: the server is gone before its
    // folder or database is removed.
    backend::testing::TestStore where;
    backend::testing::InProcessBackend server(where);
    int status = 0;
    get(server.port(), "/health", &status);
    EXPECT_EQ(status, 200);
    get(server.port(), "/metrics", &status);
    EXPECT_EQ(status, 404) << "metrics are never served on the players' port";
    RawClient bad(server.port());
    // A complete request whose 3-byte body names no methode. The test waits for the reply, so the
    // request has been handled before the metrics are read.
    bad.send("POST /connectunity/joueur.php HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n"
             "Content-Type: application/x-www-form-urlencoded\r\n\r\nx=1");
    ASSERT_TRUE(bad.response());

    metrics::Endpoint endpoint(server.metrics());
    // Port 0 lets the system pick a free port, which endpoint.port() then reports.
    ASSERT_TRUE(endpoint.start("127.0.0.1", 0));
    std::string text = get(endpoint.port(), "/metrics", &status);
    EXPECT_EQ(status, 200);
    // Exactly one /health request was made above. The 404 and the bad POST must not be counted
    // under this operation.
    EXPECT_NE(text.find("semailles_backend_requests_total{operation=\"health\",status=\"200\"} 1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("semailles_backend_request_duration_seconds_count{operation=\"health\"} 1\n"),
              std::string::npos);
    // No login was refused, yet the counter must be present with the value 0.
    EXPECT_NE(text.find("semailles_backend_logins_refused_total 0\n"), std::string::npos);
    // Only the name is checked here, not the number of connections.
    EXPECT_NE(text.find("semailles_backend_open_connections "), std::string::npos);
    // Only a node that shares its store has others to hear.
    EXPECT_EQ(text.find("semailles_backend_hears_other_nodes ") != std::string::npos, where.isPostgres());
    get(endpoint.port(), "/other", &status);
    EXPECT_EQ(status, 404);
    SKIP_WITHOUT_PROMTOOL();
    EXPECT_EQ(promtoolComplaints(text), "");
}

// A room node after a refereed move: counts, and no player data.
TEST(Metrics, TheRoomNodesMetricsPassPromtool) {
    using namespace rooms_test;
    ServerFixture server;
    Player red = server.connect("rouge"), blue = server.connect("bleu");
    auto pump = [&](const std::function<bool()>& c) { return pumpUntil({&red, &blue}, c); };
    MatchTable table(red, blue, pump);
    // A failed ASSERT inside seat or start only leaves that helper. The wrapper ends this test as
    // well, so it does not go on with a table that was never set up.
    ASSERT_NO_FATAL_FAILURE(table.seat("compte", 1, 0));
    ASSERT_NO_FATAL_FAILURE(table.start(1));
    table.touch(blue, table.hole(board::Side::Bot, {0, 0}));
    // Waits until the other player has seen the move. By then the server has handled it, so the
    // counters read below include it.
    ASSERT_TRUE(pump([&] { return red.probe->saw("rpc majNomTrouTouche"); }));

    std::string text = server.metrics().text();
    EXPECT_NE(text.find("semailles_rooms_moves_refereed_total 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("semailles_rooms_matches_running 1\n"), std::string::npos);
    EXPECT_NE(text.find("semailles_rooms_rooms 1\n"), std::string::npos);
    // One connection for each of the two players.
    EXPECT_NE(text.find("semailles_rooms_open_connections 2\n"), std::string::npos);
    EXPECT_NE(text.find("semailles_rooms_messages_total{op=\"rpc\",outcome=\"ok\"}"), std::string::npos);
    // The first player connected under the name "rouge", so finding it here would mean that a
    // label carries player names.
    EXPECT_EQ(text.find("rouge"), std::string::npos) << "no player data";
    SKIP_WITHOUT_PROMTOOL();
    EXPECT_EQ(promtoolComplaints(text), "");
}

} // namespace
} // namespace semailles
