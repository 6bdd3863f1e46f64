#pragma once

#include "server/backend/games_protocol.h"
#include "server/backend/identity_check.h"
#include "server/backend/protocol.h"
#include "server/backend/refereed_results.h"
#include "server/backend/store.h"
#include "server/http/http_service.h"
#include "server/http/log_line.h"
#include "server/http/worker_pool.h"
#include "server/metrics/registry.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::backend {

struct HttpSettings {
    int workers = 64;    // threads that run store operations; each holds at most one store connection
    int hashWorkers = 4; // threads that run the operations that hash a password
    service::Limits limits;
    service::LogFormat logFormat = service::LogFormat::Text;
    // The room service's credential for POST /rooms/result; none: booking off.
    std::optional<std::string> serviceCredential = std::nullopt;
};

// The HTTP face of the backend: POST /connectunity/joueur.php, the games service's POST /games/...,
// the room service's POST /identity/check and POST /rooms/result, and GET /health, one log line a request. The I/O threads only frame requests; the operations run on the worker pools.
class HttpServer {
  public:
    using LogLine = std::function<void(std::string_view)>;
    // Counts its requests, their latencies and failures into `metrics`.
    HttpServer(Protocol& protocol, Store& store, const HttpSettings& settings, metrics::Registry& metrics, LogLine log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Port 0 picks a free port. false when the address cannot be bound.
    bool bind(const std::string& host, int port) { return service_.bind(host, port); }
    int port() const { return service_.port(); }
    // Serves until stop() is called from any thread.
    void run() { service_.run(); }
    void stop() { service_.stop(); }
    bool isRunning() const { return service_.isRunning(); }

  private:
    void route(service::Request request, service::Respond respond);
    // Logs and counts a request answered.
    void record(std::string_view requestMethod, std::string_view what, int status,
                  std::chrono::steady_clock::time_point start);
    void runOperation(const service::Request& request, const service::Respond& respond,
                      std::chrono::steady_clock::time_point start, const std::function<Reply()>& operate);
    void send(std::string_view method, const service::Respond& respond, std::chrono::steady_clock::time_point start,
              Reply reply);

    Protocol& protocol_;
    Store& store_;
    GamesProtocol games_;
    IdentityCheck identity_;
    RefereedResults results_;
    LogLine log_;
    service::LogFormat logFormat_;
    metrics::Registry::Family<metrics::Counter>& requests_;
    metrics::Registry::Family<metrics::Histogram>& latencies_;
    metrics::Counter& storeErrors_;
    metrics::Counter& loginsRefused_;
    // Declared first so that it goes last: the pools finish their jobs, whose answers need it.
    service::HttpService service_;
    service::WorkerPool storeWorkers_;
    service::WorkerPool hashWorkers_;
};

} // namespace semailles::backend
