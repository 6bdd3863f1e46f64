#include "server/backend/http_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <cstdio>

namespace semailles::backend {
namespace {

constexpr const char* kEndpoint = "/connectunity/joueur.php";
constexpr std::size_t kMaxBody = 16 * 1024;

using Clock = std::chrono::steady_clock;

void writeLog(const HttpServer::LogLine& log, const httplib::Request& req, std::string_view what, int status,
              Clock::time_point start) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::string_view method = req.method == "GET" || req.method == "POST" ? std::string_view(req.method) : "OTHER";
    char line[160];
    // The operation name comes from our own table, never from the request, and no field is logged.
    std::snprintf(line, sizeof line, "%.*s %.*s status=%d duration_ms=%.3f", static_cast<int>(method.size()),
                  method.data(), static_cast<int>(what.size()), what.data(), status, ms);
    log(line);
}

} // namespace

HttpServer::HttpServer(Protocol& protocol, Store& store, int threads, LogLine log)
    : server_(std::make_unique<httplib::Server>()) {
    auto& s = *server_;
    // One worker serves one connection for its whole keep-alive life, so the pool must be at least
    // as large as the number of clients expected at once.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_keep_alive_max_count(10'000);
    // An idle phone gives its worker back soon: workers, not sockets, are the scarce resource.
    s.set_keep_alive_timeout(2);
    // Headers and body go out in separate writes; without this, Nagle holds the body back ~40 ms.
    s.set_tcp_nodelay(true);
    s.set_payload_max_length(kMaxBody);
    s.set_read_timeout(10, 0);
    s.set_socket_options([this](socket_t fd) {
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd_ = fd;
    });
    s.Post(kEndpoint, [&protocol, log](const httplib::Request& req, httplib::Response& res) {
        auto start = Clock::now();
        Reply reply = protocol.handle(req.body);
        res.status = reply.status;
        res.set_content(std::move(reply.body), reply.contentType.c_str());
        writeLog(log, req, reply.operation.empty() ? "-" : reply.operation, res.status, start);
    });
    s.Get(kEndpoint, [log](const httplib::Request& req, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "POST");
        res.set_content("use POST with a form\n", "text/plain; charset=utf-8");
        writeLog(log, req, "-", res.status, Clock::now());
    });
    s.Get("/health", [&store, log](const httplib::Request& req, httplib::Response& res) {
        auto start = Clock::now();
        bool up = store.ping();
        res.status = up ? 200 : 503;
        res.set_content(up ? "ok\n" : "store unreachable\n", "text/plain; charset=utf-8");
        writeLog(log, req, "health", res.status, start);
    });
    // Unknown paths and bodies over the limit: the library answers, we only log and word it.
    s.set_error_handler([log](const httplib::Request& req, httplib::Response& res) {
        if (res.body.empty())
            res.set_content(res.status == 413 ? "form too large\n" : "not found\n", "text/plain; charset=utf-8");
        writeLog(log, req, "other", res.status, Clock::now());
    });
    s.set_exception_handler([log](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("internal error\n", "text/plain; charset=utf-8");
        writeLog(log, req, "error", res.status, Clock::now());
    });
}

HttpServer::~HttpServer() = default;

bool HttpServer::bind(const std::string& host, int port) {
    if (port == 0) {
        port_ = server_->bind_to_any_port(host);
        if (port_ <= 0) return false;
    } else {
        if (!server_->bind_to_port(host, port)) return false;
        port_ = port;
    }
    // The library listens with a tiny backlog; a burst of new connections would be dropped and
    // retried a second later. Listening again on the same socket only raises the backlog.
    if (listenFd_ >= 0) ::listen(listenFd_, 1024);
    return true;
}

void HttpServer::run() { server_->listen_after_bind(); }

void HttpServer::stop() { server_->stop(); }

bool HttpServer::isRunning() const { return server_->is_running(); }

} // namespace semailles::backend
