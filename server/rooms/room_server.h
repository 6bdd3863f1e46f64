#pragma once

#include "server/rooms/cached_directory.h"
#include "server/rooms/identity_checker.h"
#include "server/rooms/line_log.h"
#include "server/rooms/logic/directory.h"
#include "server/rooms/logic/room_service.h"
#include "server/rooms/options.h"
#include "server/rooms/result_reporter.h"
#include "server/metrics/registry.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace semailles::rooms {

class Connection;

// The room service on WebSocket: accepts connections on a few threads and feeds their messages
// to one RoomService, one message at a time.
class RoomServer final : public Outbox {
public:
    // Counts its messages, their handling time, rooms, matches and directory failures into `metrics`.
    RoomServer(ServerOptions options, LineLog& log, metrics::Registry& metrics);
    ~RoomServer() override;
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds, connects to Redis when asked, and starts the threads. Throws when it cannot.
    void start();
    unsigned short port() const { return port_; }
    // Tells every client the node is going away, closes them, and stops once they are gone or
    // the drain time is over. Safe from any thread.
    void drain();
    // Blocks until the server has stopped.
    void wait();

    // For connections.
    const ServerOptions& options() const { return options_; }
    // What proves a hello's user id; none when user ids are taken on trust.
    const IdentityChecker* identityChecker() const { return identityChecker_ ? &*identityChecker_ : nullptr; }
    SessionId opened(const std::shared_ptr<Connection>& connection, const std::string& remote);
    std::optional<std::string> received(SessionId id, const nlohmann::json& message);
    void closed(SessionId id, const std::string& reason);
    std::string health();
    LineLog& log() { return log_; }

    // Called with mutex_ held: queues the frame on its connection, in the service's order, and
    // leaves the wake-up of that connection's strand for after the lock.
    void send(SessionId to, Frame frame) override;

private:
    using Outgoing = std::vector<std::shared_ptr<Connection>>; // connections to kick
    void accept();
    void scheduleRefresh();
    void declareGauges();
    // The connections the service sent to; call with mutex_ held, then deliver() without it.
    Outgoing takeOutgoing();
    static void deliver(const Outgoing& outgoing);

    ServerOptions options_;
    LineLog& log_;
    metrics::Registry& metrics_;
    metrics::Registry::Family<metrics::Counter>& messages_;
    metrics::Registry::Family<metrics::Histogram>& latencies_;
    boost::asio::io_context ioc_;
    boost::asio::ip::tcp::acceptor acceptor_; // on a strand of its own: accepts and the close of a drain
    boost::asio::steady_timer refresh_;
    boost::asio::steady_timer drainTimer_;
    unsigned short port_ = 0;
    std::unique_ptr<CachedDirectory> directory_;
    std::optional<IdentityChecker> identityChecker_;
    std::optional<ResultReporter> reporter_;
    std::mutex mutex_;
    std::unique_ptr<RoomService> service_;
    std::map<SessionId, std::weak_ptr<Connection>> connections_;
    Outgoing outgoing_;
    SessionId nextId_ = 1;
    bool draining_ = false;
    unsigned refreshTicks_ = 0;
    std::vector<std::thread> threads_;
};

} // namespace semailles::rooms
