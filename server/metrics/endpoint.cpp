/*
 * Serves the registry's text over HTTP: start() binds on the caller's thread, then runs the
 * service on thread_, and the destructor stops the service before joining. The handler renders the
 * registry anew for each accepted request, so the registry must outlive the endpoint.
 */
#include "server/metrics/endpoint.h"

namespace semailles::metrics {

namespace {
service::Limits endpointLimits() {
    service::Limits limits;
    limits.ioThreads = 1;
    limits.maxConnectionsPerAddress = 16;
    return limits;
}
} // namespace

Endpoint::Endpoint(const Registry& registry)
    : registry_(registry),
      service_(
          endpointLimits(),
          [this](service::Request request, service::Respond respond) {
              // The path is checked first, so a POST to another path gets 404, not 405.
              if (request.path != "/metrics") return respond({404, "text/plain; charset=utf-8", "not found\n", {}});
              if (request.method != "GET")
                  return respond({405, "text/plain; charset=utf-8", "use GET\n", {{"Allow", "GET"}}});
              respond({200, "text/plain; version=0.0.4; charset=utf-8", registry_.text(), {}});
          },
          [](std::string_view, int) {}) {}

Endpoint::~Endpoint() {
    service_.stop();
    if (thread_.joinable()) thread_.join();
}

bool Endpoint::start(const std::string& host, int port) {
    if (!service_.bind(host, port)) return false;
    // Only one start may succeed per object: assigning over a joinable thread ends the process.
    thread_ = std::thread([this] { service_.run(); });
    return true;
}

} // namespace semailles::metrics
