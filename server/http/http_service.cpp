/*
 * Accepts connections and shares them out over a fixed set of I/O threads. bind() opens the
 * listening socket, run() starts the accept loop and blocks while the contexts run, and stop()
 * ends them. The accept loop lives on the first context, which the thread calling run() serves
 * itself; each accepted socket is tied to one context for life. AddressLimit is the state shared
 * between those threads, and has its own lock.
 */
#include "server/http/http_service.h"

#include "server/http/address_limit.h"
#include "server/http/connection.h"
#include "server/http/thread_name.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <atomic>
#include <thread>

namespace semailles::service {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// One io_context per I/O thread, each run by its thread alone: connections are spread over them
// as they come, and nothing they do needs a lock or a strand.
struct HttpService::State {
    State(Limits l, Handler h, RefusalLog r)
        : limits(l), handler(std::move(h)), refused(std::move(r)), addresses(l.maxConnectionsPerAddress),
          contexts(makeContexts(l.ioThreads)) {}

    static std::vector<std::unique_ptr<asio::io_context>> makeContexts(int count) {
        std::vector<std::unique_ptr<asio::io_context>> made;
        // A count of zero or less still makes one context, which io() depends on. The hint of 1
        // tells Asio that a single thread will run each of them.
        for (int i = 0; i < std::max(1, count); ++i)
            made.push_back(std::make_unique<asio::io_context>(1));
        return made;
    }

    asio::io_context& io() { return *contexts.front(); }

    void accept() {
        // Contexts are taken in turn: with two of them, connections go to 0, 1, 0, 1. The counter
        // needs no lock, as accepts follow one another on the first context.
        auto& next = *contexts[nextContext++ % contexts.size()];
        acceptor.async_accept(next, [this](const error_code& ec, tcp::socket socket) {
            // Returning without another accept() is what ends the loop.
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
            // A peer already gone has no endpoint: its socket is dropped and the loop goes on.
            if (!peerError) {
                // Sends small answers at once instead of holding them back to be merged with later
                // data.
                socket.set_option(tcp::no_delay(true), peerError);
                // A null slot is passed on all the same, so that the connection itself can tell
                // the client it is refused.
                auto slot = addresses.acquire(peer.address().to_string());
                auto connection = std::make_shared<Connection>(std::move(socket), std::move(slot),
                                                               ConnectionContext{limits, handler, refused});
                // From here on the connection is touched only by the thread of its own context.
                asio::post(connection->executor(), [connection] { connection->start(); });
            }
            accept();
        });
    }

    Limits limits;
    Handler handler;
    RefusalLog refused;
    // The order of these members matters. The acceptor and timer are built on contexts, so they
    // come after it; destroying contexts frees the connections still held by its handlers, whose
    // slots call back into addresses and so need it to outlive them.
    AddressLimit addresses;
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::size_t nextContext = 0;
    tcp::acceptor acceptor{io()};
    asio::steady_timer retry{io()};
    int port = 0;
    std::atomic<bool> running{false};
};

int HttpService::openConnections() const {
    // Counts slots held, so a connection being refused for lack of one is not included.
    return state_->addresses.open();
}

HttpService::HttpService(Limits limits, Handler handler, RefusalLog refused)
    : state_(std::make_unique<State>(limits, std::move(handler), std::move(refused))) {}

HttpService::~HttpService() = default;

bool HttpService::bind(const std::string& host, int port) {
    error_code ec;
    tcp::resolver resolver(state_->io());
    auto endpoints = resolver.resolve(host, std::to_string(port),
                                      tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || endpoints.empty()) return false;
    // Only the first address the host resolves to is tried.
    tcp::endpoint endpoint = *endpoints.begin();
    auto& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(1024, ec);
    if (ec) {
        // Closing the acceptor makes a later run() return at once.
        acceptor.close(ec);
        return false;
    }
    // Read back from the socket because port 0 lets the system choose.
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
    // A context with no connection yet must not return from run() at once.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    std::vector<std::thread> others;
    // Starts at 1 because the calling thread runs context 0: two contexts need one extra thread.
    // Context 0 needs no work guard, as its pending accept or retry keeps it busy.
    for (std::size_t i = 1; i < state_->contexts.size(); ++i) {
        keepRunning.push_back(asio::make_work_guard(*state_->contexts[i]));
        others.emplace_back([this, i] {
            nameThisThread("io");
            state_->contexts[i]->run();
        });
    }
    state_->io().run();
    for (auto& t : others)
        t.join();
    state_->running = false;
}

void HttpService::stop() {
    asio::post(state_->io(), [this] {
        error_code ignored;
        state_->acceptor.close(ignored);
    });
    // A stopped context stays stopped until it is restarted, so a run() that comes later returns
    // at once.
    for (auto& context : state_->contexts)
        context->stop();
}

bool HttpService::isRunning() const {
    return state_->running;
}

} // namespace semailles::service
