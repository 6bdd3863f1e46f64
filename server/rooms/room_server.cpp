/*
 * Runs the WebSocket side of the room service: a few threads share one io_context, and mutex_
 * guards the service, the connection map and the drain state. A connection calls opened(),
 * received() and closed(); the service answers through send(), which only queues frames and notes
 * whom to wake in outgoing_. received(), closed() and the refresh tick take that list under the
 * lock and kick the connections after releasing it. start() must come before all of this, as it
 * creates the service. drain() closes everyone, and the io_context stops with the last connection
 * or at the deadline.
 */
#include "server/rooms/room_server.h"

#include "server/rooms/connection.h"
#include "server/rooms/logic/message_reader.h"
#include "server/rooms/redis_directory.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <stdexcept>

namespace semailles::rooms {

namespace net = boost::asio;
using tcp = net::ip::tcp;

RoomServer::RoomServer(ServerOptions options, LineLog& log, metrics::Registry& metrics)
    : options_(std::move(options)), log_(log), metrics_(metrics),
      messages_(metrics.counters("semailles_rooms_messages_total", "Client messages handled, by op and outcome.",
                                 {"op", "outcome"})),
      latencies_(metrics.histograms("semailles_rooms_message_duration_seconds",
                                    "Time to handle one client message, waiting for the lock included, by op.",
                                    {"op"}, metrics::latencyBounds())),
      acceptor_(net::make_strand(ioc_)), refresh_(ioc_), drainTimer_(ioc_) {}

// The callbacks stored in the registry keep `this`, so they must not be called once the server is
// gone. Those wrapped by `locked` take mutex_, which is not recursive: reading the metrics with it
// held would deadlock.
void RoomServer::declareGauges() {
    auto locked = [this](auto read) {
        return [this, read] {
            std::lock_guard lock(mutex_);
            return static_cast<double>(read());
        };
    };
    metrics_.gauge("semailles_rooms_open_connections", "WebSocket connections open now.",
                   locked([this] { return connections_.size(); }));
    metrics_.gauge("semailles_rooms_rooms", "Rooms held by this node now.",
                   locked([this] { return service_->roomCount(); }));
    metrics_.gauge("semailles_rooms_matches_running", "Refereed matches under way on this node now.",
                   locked([this] { return service_->runningMatchCount(); }));
    metrics_.counter("semailles_rooms_moves_refereed_total", "Moves the referees accepted and relayed.",
                     locked([this] { return service_->movesRefereed(); }));
    // Read without mutex_: the pointer is set before this call and is not replaced afterwards. It
    // is null when no Redis is configured, and both metrics then read 0.
    CachedDirectory* directory = directory_.get();
    metrics_.counter("semailles_rooms_redis_errors_total", "Calls to Redis that had no answer.",
                     [directory] { return directory ? static_cast<double>(directory->failures()) : 0.0; });
    metrics_.gauge("semailles_rooms_redis_cut_off", "1 while this node is cut off from Redis, else 0.",
                   [directory] { return directory && directory->cutOff() ? 1.0 : 0.0; });
}

// The threads run handlers that use the members, so they are stopped and joined before any member
// is destroyed. After wait() they are no longer joinable and the loop does nothing.
RoomServer::~RoomServer() {
    ioc_.stop();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void RoomServer::start() {
    tcp::endpoint endpoint(net::ip::make_address(options_.host), static_cast<unsigned short>(options_.port));
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(net::socket_base::max_listen_connections);
    // Read back from the socket, because a configured port of 0 lets the system choose one. The
    // public URL below needs the real number.
    port_ = acceptor_.local_endpoint().port();
    if (options_.publicUrl.empty()) {
        bool v6 = endpoint.address().is_v6();
        options_.publicUrl =
            "ws://" + (v6 ? "[" + options_.host + "]" : options_.host) + ":" + std::to_string(port_);
    }
    if (!options_.trustUserIds) {
        auto backend = parseBackendUrl(options_.backendUrl);
        if (!backend) throw std::invalid_argument("not an http:// address: " + options_.backendUrl);
        // Must come before the identity checker, which moves the backend address away; the
        // reporter takes its copy first. Without a credential, or with user ids taken on trust,
        // there is no reporter and the service gets a null pointer for it.
        if (options_.serviceCredential)
            reporter_.emplace(ioc_.get_executor(), *backend, *options_.serviceCredential, log_, metrics_,
                              ResultReporter::Timing{});
        identityChecker_.emplace(std::move(*backend), options_.identityTimeout, options_.identityChecksAtOnce);
    }
    // Needs publicUrl settled above, as that is the name this node connects under. It also
    // precedes the service, which receives the raw pointer.
    if (options_.redisUrl)
        directory_ = std::make_unique<CachedDirectory>(connectRedisDirectory(*options_.redisUrl, options_.publicUrl),
                                                       CachedDirectory::Timing{});
    service_ = std::make_unique<RoomService>(
        *this, options_.limits, directory_.get(), [] { return std::chrono::steady_clock::now(); },
        reporter_ ? &*reporter_ : nullptr);
    declareGauges();
    {
        std::lock_guard lock(mutex_);
        if (directory_) directory_->keepAlive();
        scheduleRefresh();
    }
    accept();
    // Nothing queued above runs before these threads do. The pending accept and timer give run()
    // work to wait for; without any it would return at once.
    for (int i = 0; i < options_.threads; ++i)
        threads_.emplace_back([this] { ioc_.run(); });
}

// Returns once every thread has left run(), so it must not be called from one of them.
void RoomServer::wait() {
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void RoomServer::accept() {
    // One accept is pending at a time, and its handler starts the next. Each socket gets a strand
    // of its own, so the handlers of one connection do not overlap while different connections use
    // different threads.
    acceptor_.async_accept(net::make_strand(ioc_), [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
            // When a drain closes the acceptor, the pending accept ends with an error and the
            // acceptor is no longer open, which ends the chain.
            if (acceptor_.is_open()) accept(); // a failed accept (out of files...) must not stop the others
            return;
        }
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<Connection>(std::move(socket), *this)->start();
        accept();
    });
}

// Room lists go out five times a second; the directory is refreshed once a second.
void RoomServer::scheduleRefresh() {
    refresh_.expires_after(std::chrono::milliseconds(200));
    refresh_.async_wait([this](boost::system::error_code ec) {
        if (ec) return;
        Outgoing out;
        {
            std::lock_guard lock(mutex_);
            // Cancelling the timer cannot recall a handler that was already queued with success,
            // so a tick may still arrive after the drain began. It must not rearm the timer.
            if (draining_) return;
            service_->flushRoomLists();
            if (++refreshTicks_ % 5 == 0) {
                service_->refreshFromDirectory();
                service_->expireAwaySeats();
            }
            out = takeOutgoing();
            scheduleRefresh(); // under the lock, as a drain cancels the timer under it
        }
        deliver(out);
    });
}

void RoomServer::drain() {
    // Posted, so the caller neither waits for mutex_ nor has to be on a server thread. A second
    // drain finds draining_ set and does nothing.
    net::post(ioc_, [this] {
        std::lock_guard lock(mutex_);
        if (draining_) return;
        draining_ = true;
        log_.line("draining " + std::to_string(connections_.size()) + " connections");
        // The acceptor is used by its own strand only.
        net::post(acceptor_.get_executor(), [this] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
        });
        refresh_.cancel();
        service_->announceClosing("the server is shutting down");
        deliver(takeOutgoing()); // posted before the closes below, so it reaches the clients first
        for (auto& [id, weak] : connections_)
            if (auto c = weak.lock())
                c->closeWith(boost::beast::websocket::close_code::going_away, "server shutting down");
        // With no connection left, no closed() will come to stop the io_context, so it is stopped
        // here.
        if (connections_.empty()) {
            ioc_.stop();
            return;
        }
        drainTimer_.expires_after(options_.drain);
        drainTimer_.async_wait([this](boost::system::error_code ec) {
            if (!ec) ioc_.stop();
        });
    });
}

SessionId RoomServer::opened(const std::shared_ptr<Connection>& connection, const std::string& remote) {
    std::lock_guard lock(mutex_);
    SessionId id = nextId_++;
    // Held weakly, so the map does not keep a connection alive. The entry is made before
    // service_->open(), as send() drops frames for an id it cannot find.
    connections_[id] = connection;
    service_->open(id);
    log_.line("connection " + std::to_string(id) + " opened from " + remote);
    // A socket accepted just before the drain can get here after drain() went through the map, so
    // it is told to close now.
    if (draining_)
        connection->closeWith(boost::beast::websocket::close_code::going_away, "server shutting down");
    return id;
}

std::optional<std::string> RoomServer::received(SessionId id, const nlohmann::json& message) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> refusal;
    Outgoing out;
    {
        std::lock_guard lock(mutex_);
        bool hello = isHelloWithUserId(message);
        refusal = service_->handle(id, message);
        if (hello && !refusal)
            log_.line("connection " + std::to_string(id) + " is user " + service_->userIdOf(id) + " (" +
                      message.value("gameVersion", "") + ")");
        out = takeOutgoing();
    }
    deliver(out);
    // Only the protocol's own names become labels, never what a client made up.
    auto op = message.find("op");
    std::string name = op != message.end() && op->is_string() && service_->handles(op->get<std::string>())
                           ? op->get<std::string>()
                           : "unknown";
    messages_.with({name, refusal ? "refused" : "ok"}).add();
    // The time covers the wait for the lock and the kicks in deliver(), as start was taken before
    // both.
    latencies_.with({name}).observe(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return refusal;
}

void RoomServer::closed(SessionId id, const std::string& reason) {
    Outgoing out;
    {
        std::lock_guard lock(mutex_);
        service_->close(id);
        connections_.erase(id);
        log_.line("connection " + std::to_string(id) + " closed: " + reason);
        // The last connection to leave ends the drain early instead of waiting for the timer.
        if (draining_ && connections_.empty()) {
            drainTimer_.cancel();
            ioc_.stop();
        }
        out = takeOutgoing();
    }
    deliver(out);
}

std::string RoomServer::health() {
    std::lock_guard lock(mutex_);
    nlohmann::json j = {{"status", draining_ ? "draining" : "ok"},
                        {"connections", connections_.size()},
                        {"rooms", service_->roomCount()},
                        {"node", options_.publicUrl}};
    return j.dump() + "\n";
}

// A frame for a session that is unknown or whose connection is gone is dropped. A connection is
// listed only when enqueue() returns true, and the shared pointer in the list keeps it alive until
// it has been kicked.
void RoomServer::send(SessionId to, Frame frame) {
    auto it = connections_.find(to);
    if (it == connections_.end()) return;
    if (auto c = it->second.lock())
        if (c->enqueue(std::move(frame))) outgoing_.push_back(std::move(c));
}

RoomServer::Outgoing RoomServer::takeOutgoing() {
    Outgoing out;
    // The swap leaves outgoing_ empty under the lock, so no two callers take the same entry.
    out.swap(outgoing_);
    return out;
}

void RoomServer::deliver(const Outgoing& outgoing) {
    for (const auto& connection : outgoing)
        connection->kick();
}

} // namespace semailles::rooms
