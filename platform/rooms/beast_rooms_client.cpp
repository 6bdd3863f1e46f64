/*
 * Runs the room connection over a WebSocket, with its handlers run only inside poll(). A link
 * resolves, connects, does TLS if asked, shakes hands and then reads in a loop, queuing what
 * happens in Impl::events; poll() hands those events to the base class. Opening or dropping a link
 * raises the generation, so events of an older one are skipped. A lost connection that had once
 * opened is retried with growing delays, or held until restoreNetwork() while the network is cut.
 */
#include "platform/rooms/beast_rooms_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <deque>
#include <utility>
#include <variant>

namespace semailles::platform {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

struct Endpoint {
    bool tls = false;
    std::string host, port, path;
};

// After the scheme, "host:9000/play" splits into host, port 9000 and path "/play"; "host" alone
// gets path "/" and port 80, or 443 for wss. Another scheme, an empty host or an empty port, as in
// "host:", gives nullopt.
std::optional<Endpoint> parseUrl(const std::string& url) {
    Endpoint e;
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        e.tls = true;
        rest = url.substr(6);
    } else {
        return std::nullopt;
    }
    auto slash = rest.find('/');
    e.path = slash == std::string::npos ? "/" : rest.substr(slash);
    rest = rest.substr(0, slash);
    if (rest.empty()) return std::nullopt;
    auto colon = rest.rfind(':');
    // The last colon starts the port, unless the whole is a bracketed IPv6 address, whose colons
    // are its own.
    if (colon == std::string::npos || (rest.front() == '[' && rest.back() == ']')) {
        e.host = rest;
        e.port = e.tls ? "443" : "80";
    } else {
        e.host = rest.substr(0, colon);
        e.port = rest.substr(colon + 1);
    }
    if (e.host.size() > 2 && e.host.front() == '[' && e.host.back() == ']')
        e.host = e.host.substr(1, e.host.size() - 2);
    if (e.host.empty() || e.port.empty()) return std::nullopt;
    return e;
}

// The service's close reason for a hello whose user id the backend did not prove.
constexpr std::string_view kIdentityRefused = "identity not proven";

struct Opened {};
struct Text {
    std::string text;
};
struct Lost {
    std::string reason;
    bool refused = false; // the service will not take this user id: trying again cannot help
};
using LinkEvent = std::variant<Opened, Text, Lost>;

using Sink = std::deque<std::pair<int, LinkEvent>>;

// One connection attempt and, once open, the connection. Its events go to `sink` tagged with its
// generation, so that a replaced link's late events are ignored.
class Link {
public:
    virtual ~Link() = default;
    virtual void open(const Endpoint& endpoint) = 0;
    virtual void send(std::string text) = 0;
    // Asked by the game: close politely and report nothing.
    virtual void close() = 0;
    // The network is gone: the socket closes at once, with no goodbye, and nothing is reported.
    virtual void abort() = 0;
    // The TCP socket under the link, -1 before it is connected or once it is closed.
    virtual int descriptor() = 0;
};

// A link over plain TCP (ws://) or over TLS (wss://), which checks the service's certificate
// and name before the WebSocket handshake.
template <class Stream>
class StreamLink final : public Link, public std::enable_shared_from_this<StreamLink<Stream>> {
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

public:
    // streamArgs build the stream under the WebSocket: the io_context, plus the TLS context for
    // wss. No work starts here, because shared_from_this() needs the finished shared_ptr; open()
    // starts it.
    template <class... StreamArgs>
    StreamLink(net::io_context& ioc, const BeastRoomsClient::Options& options, Sink& sink, int generation,
               StreamArgs&&... streamArgs)
        : options_(options), resolver_(ioc), ws_(std::forward<StreamArgs>(streamArgs)...), sink_(sink),
          generation_(generation) {}

    void open(const Endpoint& endpoint) override {
        endpoint_ = endpoint;
        // One deadline for the TCP connection and the TLS handshake together; the time taken to
        // resolve the name counts towards it.
        beast::get_lowest_layer(ws_).expires_after(options_.handshakeTimeout);
        // Each handler holds a shared_ptr to the link, which keeps it alive until its last
        // operation ends, even after the client has let go of it.
        resolver_.async_resolve(
            endpoint.host, endpoint.port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type r) {
                if (ec) return self->lose("cannot resolve " + self->endpoint_.host + ": " + ec.message());
                self->onResolved(r);
            });
    }

    void send(std::string text) override {
        // Text sent before the handshake is done or after close() is dropped, not kept for later.
        if (!open_ || closing_) return;
        queue_.push_back(std::move(text));
        // A WebSocket stream allows one write at a time, so a text sent during a write waits in
        // queue_ for writeNext().
        if (!writing_) writeNext();
    }

    int descriptor() override {
        auto& socket = beast::get_lowest_layer(ws_).socket();
        return open_ && !closing_ && socket.is_open() ? static_cast<int>(socket.native_handle()) : -1;
    }

    void abort() override {
        silenced_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    void close() override {
        silenced_ = true;
        if (!open_) {
            beast::error_code ignored;
            beast::get_lowest_layer(ws_).socket().close(ignored);
            return;
        }
        // Stops send() from taking more. If a write is under way, writeNext() does the closing
        // once the queue is empty, so texts already queued go out before the goodbye.
        closing_ = true;
        if (!writing_)
            ws_.async_close(websocket::close_code::normal,
                            [self = this->shared_from_this()](beast::error_code) {});
    }

private:
    void onResolved(const tcp::resolver::results_type& results) {
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, auto) {
                if (ec) return self->lose("cannot connect: " + ec.message());
                beast::error_code ignored;
                beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
                if constexpr (kTls)
                    self->secure();
                else
                    self->handshake();
            });
    }

    void secure() {
        auto& tls = ws_.next_layer();
        // The name the certificate must carry, also sent for servers that host several names.
        if (!SSL_set_tlsext_host_name(tls.native_handle(), endpoint_.host.c_str()))
            return lose("cannot ask TLS for " + endpoint_.host);
        tls.set_verify_callback(net::ssl::host_name_verification(endpoint_.host));
        tls.async_handshake(net::ssl::stream_base::client,
                            [self = this->shared_from_this()](beast::error_code ec) {
                                if (ec) return self->lose("TLS handshake failed: " + ec.message());
                                self->handshake();
                            });
    }

    void handshake() {
        beast::get_lowest_layer(ws_).expires_never(); // the WebSocket's own timeouts from here on
        // The last value turns on pings while the link is idle, so a quiet but live service is not
        // taken for lost; if nothing is heard for options_.heartbeat, read() ends with a timeout.
        ws_.set_option(websocket::stream_base::timeout{options_.handshakeTimeout, options_.heartbeat, true});
        std::string host = endpoint_.host + ":" + endpoint_.port;
        ws_.async_handshake(host, endpoint_.path, [self = this->shared_from_this()](beast::error_code e) {
            if (e) return self->lose("handshake failed: " + e.message());
            self->open_ = true;
            self->emit(Opened{});
            self->read();
        });
    }

    void read() {
        // Each read starts the next. Pings and close frames are also handled during a read, so one
        // must stay pending even when the game expects no message.
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                std::string reason = ec.message();
                bool refused = false;
                if (ec == websocket::error::closed) {
                    auto r = self->ws_.reason();
                    reason = r.reason.empty() ? "closed by the service (code " + std::to_string(r.code) + ")"
                                              : std::string(r.reason.c_str());
                    // Both the close code and the exact text are needed; another policy close may
                    // still be retried.
                    refused = r.code == websocket::close_code::policy_error && reason == kIdentityRefused;
                } else if (ec == beast::error::timeout) {
                    reason = "no heartbeat from the service";
                }
                return self->lose(reason, refused);
            }
            self->emit(Text{beast::buffers_to_string(self->buffer_.data())});
            // The text was copied out above; without this the next message would be appended to
            // it.
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void writeNext() {
        if (queue_.empty()) {
            writing_ = false;
            if (closing_)
                ws_.async_close(websocket::close_code::normal,
                                [self = this->shared_from_this()](beast::error_code) {});
            return;
        }
        writing_ = true;
        ws_.text(true);
        // The buffer points into queue_.front(), so the text is popped only after the write has
        // ended; adding at the back of a deque does not move it.
        ws_.async_write(net::buffer(queue_.front()),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) {
                                self->writing_ = false;
                                return; // the read side reports the loss
                            }
                            self->queue_.pop_front();
                            self->writeNext();
                        });
    }

    void emit(LinkEvent e) {
        if (!silenced_) sink_.emplace_back(generation_, std::move(e));
    }
    void lose(std::string reason, bool refused = false) {
        // A link reports at most one loss, so poll() starts at most one retry for it.
        if (lost_) return;
        lost_ = true;
        open_ = false;
        emit(Lost{std::move(reason), refused});
    }

    const BeastRoomsClient::Options& options_;
    tcp::resolver resolver_;
    websocket::stream<Stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    Sink& sink_;
    Endpoint endpoint_;
    int generation_;
    bool open_ = false, writing_ = false, closing_ = false, silenced_ = false, lost_ = false;
};

} // namespace

struct BeastRoomsClient::Impl {
    explicit Impl(Options o) : options(std::move(o)), tls(net::ssl::context::tls_client), retry(ioc) {
        tls.set_verify_mode(net::ssl::verify_peer);
        beast::error_code ec;
        tls.set_default_verify_paths(ec);
        if (!options.caFile.empty()) tls.load_verify_file(options.caFile, ec);
        if (ec) tlsError = "cannot load the certificate authorities: " + ec.message();
    }
    Options options;
    net::io_context ioc;
    net::ssl::context tls;
    std::string tlsError;
    net::steady_timer retry;
    std::shared_ptr<Link> link;
    int generation = 0;
    Sink events;
    int attempts = 0;        // reconnection attempts since the last drop
    bool everOpened = false; // since connect(): a drop is retried only after a first success
    bool cut = false;             // the network is cut: no connection opens
    bool reopenOnRestore = false; // a reconnection waits for the network

    // Failures found here are queued as Lost, so the game hears of them from poll() like any
    // other. The generation goes up first, so that they count as current while leftovers of the
    // old link do not.
    void openLink(const std::string& url) {
        if (link) link->close();
        ++generation;
        if (cut) {
            link.reset();
            events.emplace_back(generation, Lost{"the network is cut"});
            return;
        }
        auto endpoint = parseUrl(url);
        if (!endpoint) {
            link.reset();
            events.emplace_back(generation, Lost{"not a ws:// or wss:// address: " + url});
            return;
        }
        if (endpoint->tls && !tlsError.empty()) {
            link.reset();
            events.emplace_back(generation, Lost{tlsError});
            return;
        }
        if (endpoint->tls) {
            auto tlsLink = std::make_shared<StreamLink<beast::ssl_stream<beast::tcp_stream>>>(
                ioc, options, events, generation, ioc, tls);
            tlsLink->open(*endpoint);
            link = tlsLink;
        } else {
            auto plainLink =
                std::make_shared<StreamLink<beast::tcp_stream>>(ioc, options, events, generation, ioc);
            plainLink->open(*endpoint);
            link = plainLink;
        }
    }
    // Raising the generation also disowns events already queued, so nothing of the old link is
    // reported after this.
    void closeLink() {
        retry.cancel();
        if (link) link->close();
        link.reset();
        ++generation;
    }
};

BeastRoomsClient::BeastRoomsClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

BeastRoomsClient::~BeastRoomsClient() {
    // Cancels the retry too, whose handler holds a raw pointer to this client.
    impl_->closeLink();
    impl_->ioc.stop();
}

void BeastRoomsClient::openTransport() {
    // A new connection starts afresh: until it has opened once, a failure is final and not
    // retried.
    impl_->attempts = 0;
    impl_->everOpened = false;
    impl_->openLink(impl_->options.url);
}

void BeastRoomsClient::closeTransport() {
    impl_->closeLink();
}

void BeastRoomsClient::transmit(std::string text) {
    if (impl_->link) impl_->link->send(std::move(text));
}

void BeastRoomsClient::redirect(const std::string& node) {
    // attempts and everOpened are kept, so if the node is lost after a first success, the retry
    // goes back to options.url and not to the node.
    impl_->openLink(node);
}

std::string BeastRoomsClient::proofFor(const std::string& userId) const {
    return impl_->options.proof ? impl_->options.proof(userId) : std::string();
}

int BeastRoomsClient::socketToWatch() const {
    return impl_->link ? impl_->link->descriptor() : -1;
}

void BeastRoomsClient::poll() {
    // An io_context stops once it runs out of work, and its poll() would then do nothing until
    // restarted.
    impl_->ioc.restart();
    impl_->ioc.poll();
    while (!impl_->events.empty()) {
        auto [generation, event] = std::move(impl_->events.front());
        impl_->events.pop_front();
        // Checked for each event, as handling an earlier one in this loop may have closed or
        // replaced the link.
        if (generation != impl_->generation) continue;
        if (std::holds_alternative<Opened>(event)) {
            impl_->everOpened = true;
            impl_->attempts = 0;
            transportOpened();
        } else if (auto* text = std::get_if<Text>(&event)) {
            received(text->text);
        } else {
            const Lost& lost = std::get<Lost>(event);
            const std::string& reason = lost.reason;
            // Dropped before transportLost(), so that a link opened from within that call is not
            // thrown away.
            impl_->link.reset();
            // With reconnectAttempts at 3, losses met with attempts at 0, 1 and 2 are retried and
            // one at 3 is final; a successful opening sets the count back to 0.
            bool retry =
                !lost.refused && impl_->everOpened && impl_->attempts < impl_->options.reconnectAttempts;
            transportLost(reason, retry);
            if (retry && impl_->cut) {
                impl_->reopenOnRestore = true;
            } else if (retry) {
                // The delay doubles up to sixteenfold, capped at five seconds: a first delay of
                // 500 ms gives 500, 1000, 2000, 4000 and then 5000 ms, since 8000 is over the cap.
                auto delay = impl_->options.firstRetryDelay * (1 << std::min(impl_->attempts, 4));
                ++impl_->attempts;
                impl_->retry.expires_after(
                    std::min<std::chrono::milliseconds>(delay, std::chrono::seconds(5)));
                impl_->retry.async_wait([this](beast::error_code ec) {
                    if (!ec) impl_->openLink(impl_->options.url);
                });
            }
        }
    }
}

void BeastRoomsClient::cutNetwork() {
    if (impl_->cut) return;
    impl_->cut = true;
    if (!impl_->link) {
        // Between two attempts: the next one waits for the network.
        if (state() == RoomsState::Reconnecting) {
            impl_->retry.cancel();
            impl_->reopenOnRestore = true;
        }
        return;
    }
    // abort() silences the link, so the loss is queued below under a new generation. If poll()
    // finds it worth a retry while the network is still cut, it leaves the reopening to
    // restoreNetwork().
    impl_->link->abort();
    impl_->link.reset();
    // The loss is reported by the next poll, as a real one would be.
    impl_->events.emplace_back(++impl_->generation, Lost{"the network is cut"});
}

void BeastRoomsClient::restoreNetwork() {
    if (!impl_->cut) return;
    // If the network is back before poll() has handled the loss, reopenOnRestore is still false
    // and poll() starts the usual timed retry itself.
    impl_->cut = false;
    // A game that disconnected meanwhile connects again when it wants to.
    if (!std::exchange(impl_->reopenOnRestore, false) || state() == RoomsState::Disconnected) return;
    // Gives back the full number of attempts, so time spent cut off does not count against the
    // reconnection.
    impl_->attempts = 0;
    impl_->openLink(impl_->options.url);
}

bool BeastRoomsClient::networkCut() const {
    return impl_->cut;
}

} // namespace semailles::platform
