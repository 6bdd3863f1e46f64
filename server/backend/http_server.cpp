/*
 * Routes each request by path and method, runs its operation on the calling thread or on a worker
 * pool, and answers through the `respond` callback that came with it. An operation returns a
 * Reply, which runOperation sends, parks in the mailbox as a long-poll, or replaces with a 500
 * when an exception comes out. Each answer given here goes through `record` just before `respond`,
 * so its log line and metrics come first. Password hashing has a pool of its own, so that slow
 * hashes do not use up the threads that store operations need.
 */
#include "server/backend/http_server.h"

#include <chrono>
#include <cstdio>

namespace semailles::backend {
namespace {

constexpr std::string_view kEndpoint = "/connectunity/joueur.php";
constexpr std::string_view kHealth = "/health";

using Clock = std::chrono::steady_clock;

service::Response text(int status, std::string body) {
    return {status, "text/plain; charset=utf-8", std::move(body), {}};
}

// HTTP wants a 405 to name the methods that would work, hence the Allow header.
service::Response postOnly() {
    auto response = text(405, "use POST with a form\n");
    response.headers.emplace_back("Allow", "POST");
    return response;
}

} // namespace

// The two counters without labels are looked up once here, with an empty label set. `requests_`
// and `latencies_` stay families, because `record` picks their labels for each request.
HttpServer::HttpServer(Protocol& protocol, Store& store, const HttpSettings& settings, metrics::Registry& metrics,
                       LogLine log)
    : protocol_(protocol), store_(store), games_(store, protocol.claims()), identity_(store),
      results_(store, protocol.zones(), protocol.zoneBoard(), protocol.claims(), settings.serviceCredential), log_(std::move(log)),
      logFormat_(settings.logFormat),
      requests_(metrics.counters("semailles_backend_requests_total", "Requests answered, by operation and status.",
                                 {"operation", "status"})),
      latencies_(metrics.histograms("semailles_backend_request_duration_seconds",
                                    "Time from a request's arrival to its answer, by operation.", {"operation"},
                                    metrics::latencyBounds())),
      storeErrors_(metrics.counters("semailles_backend_store_errors_total",
                                    "Operations the store failed (answered 500) and failed health pings.", {})
                       .with({})),
      loginsRefused_(metrics.counters("semailles_backend_logins_refused_total",
                                      "Password attempts refused for too many from one address or name.", {})
                         .with({})),
      service_(
          settings.limits,
          [this](service::Request request, service::Respond respond) {
              route(std::move(request), std::move(respond));
          },
          [this](std::string_view method, int status) {
              // Here only a method and a status are known, not when the request arrived: passing
              // the present time as the start gives a duration close to zero.
              record(method, "other", status, Clock::now());
          }),
      storeWorkers_(settings.workers, "store"), hashWorkers_(settings.hashWorkers, "hash") {
    metrics.gauge("semailles_backend_open_connections", "HTTP connections open now.",
                  [this] { return service_.openConnections(); });
    // A node with a store of its own has no other nodes to hear, so it shows no gauge at all
    // rather than a 0 that would read as a failure.
    if (store_.sharedByNodes())
        metrics.gauge("semailles_backend_hears_other_nodes",
                      "1 while this node hears the notifications other nodes queue, 0 while it cannot.",
                      [this] { return store_.hearsOtherNodes() ? 1.0 : 0.0; });
}

// The duration runs from `start`, taken when `route` got the request, so it includes the time
// spent queued for a worker and, for a long-poll, the whole wait.
void HttpServer::record(std::string_view requestMethod, std::string_view what, int status, Clock::time_point start) {
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The method is text the client chose, so anything but GET and POST is folded into one word
    // before it reaches the log; a HEAD on /health shows as OTHER.
    std::string_view method = requestMethod == "GET" || requestMethod == "POST" ? requestMethod : "OTHER";
    // The operation name comes from our own table, never from the request, and no field is logged.
    service::LogFields fields{{"status", static_cast<long long>(status)}, {"duration_ms", seconds * 1000}};
    if (logFormat_ == service::LogFormat::Text) {
        log_(service::logLine(logFormat_, {}, std::string(method) + " " + std::string(what), fields));
    } else {
        // The structured format carries method and operation as fields of their own, put ahead of
        // status and duration; the text format above has them in its message instead.
        fields.insert(fields.begin(), {{"method", std::string(method)}, {"operation", std::string(what)}});
        log_(service::logLine(logFormat_, "semailles-backend", "request", fields));
    }
    std::string operation(what);
    requests_.with({operation, std::to_string(status)}).add();
    latencies_.with({operation}).observe(seconds);
    // A 503 counts here only under "health", where it means that the ping failed.
    if (status == 500 || (operation == "health" && status == 503)) storeErrors_.add();
    if (status == 429) loginsRefused_.add(); // the one refusal that answers 429
}

// The long-polls it parked answer through this server: they end before it does.
HttpServer::~HttpServer() { protocol_.mailbox().answerAllWaits(); }

void HttpServer::route(service::Request request, service::Respond respond) {
    // Taken before anything is posted to a pool, so that a queue building up shows in the
    // latencies.
    auto start = Clock::now();
    // Answers on the calling thread. It holds `request` and `respond` by reference, so it may be
    // used only before they are moved into a job.
    auto refuse = [&](service::Response response) {
        record(request.method, "other", response.status, start);
        respond(std::move(response));
    };
    if (request.path == kEndpoint) {
        if (request.method != "POST") return refuse(postOnly());
        // The body decides where the operation runs: on this thread, on the hashing pool, or on
        // the store pool.
        auto placement = protocol_.placement(request.body);
        if (placement == Protocol::Placement::AtOnce) {
            runOperation(request, respond, start, [&] { return protocol_.handle(request.body, request.peer); });
            return;
        }
        auto& pool = placement == Protocol::Placement::PasswordHash ? hashWorkers_ : storeWorkers_;
        // The job outlives this call, so it takes the request and the callback with it. The inner
        // lambda can borrow them by reference, because runOperation calls it before returning.
        pool.post([this, start, request = std::move(request), respond = std::move(respond)] {
            runOperation(request, respond, start, [&] { return protocol_.handle(request.body, request.peer); });
        });
        return;
    }
    if (GamesProtocol::handles(request.path)) {
        if (request.method != "POST") return refuse(postOnly());
        storeWorkers_.post([this, start, request = std::move(request), respond = std::move(respond)] {
            runOperation(request, respond, start, [&] { return games_.handle(request.path, request.body); });
        });
        return;
    }
    if (request.path == IdentityCheck::kPath) {
        if (request.method != "POST") return refuse(postOnly());
        storeWorkers_.post([this, start, request = std::move(request), respond = std::move(respond)] {
            runOperation(request, respond, start, [&] { return identity_.handle(request.body); });
        });
        return;
    }
    if (request.path == RefereedResults::kPath) {
        if (request.method != "POST") return refuse(postOnly());
        storeWorkers_.post([this, start, request = std::move(request), respond = std::move(respond)] {
            runOperation(request, respond, start, [&] { return results_.handle(request.body); });
        });
        return;
    }
    if (request.path == kHealth) {
        if (request.method != "GET" && request.method != "HEAD") {
            auto response = text(405, "use GET\n");
            response.headers.emplace_back("Allow", "GET, HEAD");
            return refuse(std::move(response));
        }
        // The ping goes to the store, so it runs on a store worker and not on the thread that
        // routes requests. Only the method is kept from the request, for the log.
        storeWorkers_.post([this, start, method = std::move(request.method), respond = std::move(respond)] {
            bool up = store_.ping();
            record(method, "health", up ? 200 : 503, start);
            respond(text(up ? 200 : 503, up ? "ok\n" : "store unreachable\n"));
        });
        return;
    }
    refuse(text(404, "not found\n"));
}

// Last step for a reply that is ready. An operation without a name is recorded as "-", so that its
// label and log field are not empty.
void HttpServer::send(std::string_view method, const service::Respond& respond, Clock::time_point start, Reply reply) {
    record(method, reply.operation.empty() ? "-" : reply.operation, reply.status, start);
    service::Response response{reply.status, std::move(reply.contentType), std::move(reply.body), {}};
    // Zero means that the reply asks for no delay, and the header is left out.
    if (reply.retryAfterSeconds > 0)
        response.headers.emplace_back("Retry-After", std::to_string(reply.retryAfterSeconds));
    respond(std::move(response));
}

// Runs `operate` and sees to its answer, on whichever thread called it. It borrows the request, so
// whatever must last longer than this call has to be copied, as the long-poll does.
void HttpServer::runOperation(const service::Request& request, const service::Respond& respond,
                              Clock::time_point start, const std::function<Reply()>& operate) {
    try {
        Reply reply = operate();
        // A filled `waitForPush` means that there is no answer yet. The callback copies `respond`,
        // `start`, the method and the operation, since the request may be gone when it runs, and
        // it records 200 whatever body it is given.
        if (!reply.waitForPush.empty()) {
            // A long-poll: answered by the mailbox, from whichever thread delivers or times it out.
            protocol_.mailbox().wait(reply.waitForPush, [this, respond, start, method = request.method,
                                                         operation = reply.operation](std::string body) {
                record(method, operation, 200, start);
                respond({200, "application/json; charset=utf-8", std::move(body), {}});
            });
            return;
        }
        send(request.method, respond, start, std::move(reply));
    } catch (const std::exception&) {
        // The client gets a fixed text, not the exception's message, and the operation is recorded
        // as "error" because no reply came back to name it.
        record(request.method, "error", 500, start);
        respond(text(500, "internal error\n"));
    }
}

} // namespace semailles::backend
