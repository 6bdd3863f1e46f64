#pragma once

#include "server/backend/protocol.h"
#include "server/backend/store.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace semailles::backend {

// The HTTP face of the backend: POST /connectunity/joueur.php and GET /health, one log line a request.
class HttpServer {
public:
    using LogLine = std::function<void(std::string_view)>;
    HttpServer(Protocol& protocol, Store& store, int threads, LogLine log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Port 0 picks a free port. false when the address cannot be bound.
    bool bind(const std::string& host, int port);
    int port() const { return port_; }
    // Serves until stop() is called from any thread.
    void run();
    void stop();
    bool isRunning() const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    int listenFd_ = -1;
};

} // namespace semailles::backend
