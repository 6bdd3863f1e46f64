#pragma once

#include "server/http/http_service.h"
#include "server/metrics/registry.h"

#include <string>
#include <thread>

namespace semailles::metrics {

// GET /metrics on an address of its own, apart from the port players reach: an operator binds it
// to loopback or a private network (--metrics-listen), and a front that forwards the public port
// never exposes it.
class Endpoint {
public:
    explicit Endpoint(const Registry& registry);
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    // Binds and starts serving on a thread of its own; false when the address cannot be bound.
    bool start(const std::string& host, int port);
    int port() const { return service_.port(); }

private:
    const Registry& registry_;
    service::HttpService service_;
    std::thread thread_;
};

} // namespace semailles::metrics
