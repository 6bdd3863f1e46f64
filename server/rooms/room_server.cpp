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

RoomServer::RoomServer(ServerOptions options, LineLog& log)
    : options_(std::move(options)), log_(log), acceptor_(net::make_strand(ioc_)), refresh_(ioc_),
      drainTimer_(ioc_) {}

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
    port_ = acceptor_.local_endpoint().port();
    if (options_.publicUrl.empty()) {
        bool v6 = endpoint.address().is_v6();
        options_.publicUrl =
            "ws://" + (v6 ? "[" + options_.host + "]" : options_.host) + ":" + std::to_string(port_);
    }
    if (!options_.trustUserIds) {
        auto backend = parseBackendUrl(options_.backendUrl);
        if (!backend) throw std::invalid_argument("not an http:// address: " + options_.backendUrl);
        identityChecker_.emplace(std::move(*backend), options_.identityTimeout, options_.identityChecksAtOnce);
    }
    if (options_.redisUrl)
        directory_ = std::make_unique<CachedDirectory>(connectRedisDirectory(*options_.redisUrl, options_.publicUrl),
                                                       CachedDirectory::Timing{});
    service_ = std::make_unique<RoomService>(*this, options_.limits, directory_.get());
    {
        std::lock_guard lock(mutex_);
        if (directory_) directory_->keepAlive();
        scheduleRefresh();
    }
    accept();
    for (int i = 0; i < options_.threads; ++i)
        threads_.emplace_back([this] { ioc_.run(); });
}

void RoomServer::wait() {
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void RoomServer::accept() {
    acceptor_.async_accept(net::make_strand(ioc_), [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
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
    connections_[id] = connection;
    service_->open(id);
    log_.line("connection " + std::to_string(id) + " opened from " + remote);
    if (draining_)
        connection->closeWith(boost::beast::websocket::close_code::going_away, "server shutting down");
    return id;
}

std::optional<std::string> RoomServer::received(SessionId id, const nlohmann::json& message) {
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
    return refusal;
}

void RoomServer::closed(SessionId id, const std::string& reason) {
    Outgoing out;
    {
        std::lock_guard lock(mutex_);
        service_->close(id);
        connections_.erase(id);
        log_.line("connection " + std::to_string(id) + " closed: " + reason);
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

void RoomServer::send(SessionId to, Frame frame) {
    auto it = connections_.find(to);
    if (it == connections_.end()) return;
    if (auto c = it->second.lock())
        if (c->enqueue(std::move(frame))) outgoing_.push_back(std::move(c));
}

RoomServer::Outgoing RoomServer::takeOutgoing() {
    Outgoing out;
    out.swap(outgoing_);
    return out;
}

void RoomServer::deliver(const Outgoing& outgoing) {
    for (const auto& connection : outgoing)
        connection->kick();
}

} // namespace semailles::rooms
