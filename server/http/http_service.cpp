#include "server/http/http_service.h"

#include "server/http/address_limit.h"
#include "server/http/connection.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <thread>

namespace semailles::service {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

struct HttpService::State {
    State(Limits l, Handler h, RefusalLog r)
        : limits(l), handler(std::move(h)), refused(std::move(r)), addresses(l.maxConnectionsPerAddress) {}

    void accept() {
        acceptor.async_accept(asio::make_strand(io), [this](const error_code& ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (ec) {
                // Out of descriptors, most likely: wait for some to be given back instead of spinning.
                retry.expires_after(std::chrono::milliseconds(50));
                retry.async_wait([this](const error_code& waited) {
                    if (!waited) accept();
                });
                return;
            }
            error_code peerError;
            auto peer = socket.remote_endpoint(peerError);
            if (!peerError) {
                socket.set_option(tcp::no_delay(true), peerError);
                auto slot = addresses.acquire(peer.address().to_string());
                std::make_shared<Connection>(std::move(socket), std::move(slot),
                                             ConnectionContext{limits, handler, refused})
                    ->start();
            }
            accept();
        });
    }

    Limits limits;
    Handler handler;
    RefusalLog refused;
    AddressLimit addresses;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer retry{io};
    int port = 0;
    std::atomic<bool> running{false};
};

HttpService::HttpService(Limits limits, Handler handler, RefusalLog refused)
    : state_(std::make_unique<State>(limits, std::move(handler), std::move(refused))) {}

HttpService::~HttpService() = default;

bool HttpService::bind(const std::string& host, int port) {
    error_code ec;
    tcp::resolver resolver(state_->io);
    auto endpoints = resolver.resolve(host, std::to_string(port),
                                      tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || endpoints.empty()) return false;
    tcp::endpoint endpoint = *endpoints.begin();
    auto& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(1024, ec);
    if (ec) {
        acceptor.close(ec);
        return false;
    }
    state_->port = acceptor.local_endpoint(ec).port();
    return !ec;
}

int HttpService::port() const {
    return state_->port;
}

void HttpService::run() {
    if (!state_->acceptor.is_open()) return;
    state_->accept();
    state_->running = true;
    std::vector<std::thread> others;
    for (int i = 1; i < state_->limits.ioThreads; ++i)
        others.emplace_back([this] { state_->io.run(); });
    state_->io.run();
    for (auto& t : others)
        t.join();
    state_->running = false;
}

void HttpService::stop() {
    asio::post(state_->io, [this] {
        error_code ignored;
        state_->acceptor.close(ignored);
    });
    state_->io.stop();
}

bool HttpService::isRunning() const {
    return state_->running;
}

} // namespace semailles::service
