/*
 * Runs the curl HTTP client against real loopback sockets: a server thread in the same process for
 * answers, and a bound port that nobody listens on for a refusal. postForm takes a request and a
 * callback, and the callback gets its HttpResult during poll, so the tests keep polling until
 * pending drops to zero. Where a test has both, the server is declared before the client, so it is
 * destroyed after it.
 */
#include "platform/http/curl_http_client.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace semailles::platform {
namespace {

// A loopback server that echoes what it was sent.
class EchoServer {
public:
    EchoServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("down", "text/plain");
        });
        // The port is chosen by the system and bound before the thread starts, so url is usable as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EchoServer() {
        // stop makes listen_after_bind return; without it join would wait for ever.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Polls as the engine loop would, until the transfers are done or a generous bound passes.
void pollUntilIdle(CurlHttpClient& http) {
    // The bound turns a stuck transfer into a failed assertion in the caller rather than a hung
    // run. steady_clock does not jump when the system time is changed.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (http.pending() > 0 && std::chrono::steady_clock::now() < until) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(CurlHttpClient, PostsFormsAndDeliversResultsFromPoll) {
    EchoServer server;
    CurlHttpClient http;
    std::vector<HttpResult> results;
    http.postForm(server.url("/echo"), "methode=a&x=1", [&](HttpResult r) { results.push_back(std::move(r)); });
    http.postForm(server.url("/fail"), "methode=b", [&](HttpResult r) { results.push_back(std::move(r)); });
    EXPECT_TRUE(results.empty()); // nothing arrives before poll
    pollUntilIdle(http);
    ASSERT_EQ(results.size(), 2u);
    // The two transfers may finish in either order; sorting by status puts the 200 first and the
    // 503 second.
    std::sort(results.begin(), results.end(), [](auto& a, auto& b) { return a.status < b.status; });
    EXPECT_TRUE(results[0].transportOk);
    EXPECT_EQ(results[0].status, 200);
    EXPECT_EQ(results[0].body, "application/x-www-form-urlencoded|methode=a&x=1");
    EXPECT_EQ(results[1].status, 503);
}

TEST(CurlHttpClient, RefusedConnectionIsATransportFailure) {
    // Bind a port without listening on it: connections to it are refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed sin_port asks the system for any free port, and getsockname below reads back
    // which one it gave.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    CurlHttpClient http;
    std::optional<HttpResult> result;
    http.postForm("http://127.0.0.1:" + std::to_string(port) + "/x", "a=1", [&](HttpResult r) { result = std::move(r); });
    // The socket stays open until the transfer is over; closing it sooner would let another
    // process take the port and listen on it.
    pollUntilIdle(http);
    ::close(fd);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->transportOk);
    EXPECT_FALSE(result->error.empty());
}

TEST(CurlHttpClient, CallbackMayPostAgain) {
    EchoServer server;
    CurlHttpClient http;
    std::vector<std::string> bodies;
    // The second request is made from inside poll, while the first is being finished. It has to
    // count as pending by the time that poll returns, or pollUntilIdle would stop with one body.
    http.postForm(server.url("/echo"), "n=1", [&](HttpResult r) {
        bodies.push_back(r.body);
        http.postForm(server.url("/echo"), "n=2", [&](HttpResult r2) { bodies.push_back(r2.body); });
    });
    pollUntilIdle(http);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[1].find("n=2"), std::string::npos);
}

} // namespace
} // namespace semailles::platform
