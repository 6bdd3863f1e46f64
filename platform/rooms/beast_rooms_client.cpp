#include "platform/rooms/beast_rooms_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <deque>
#include <variant>

namespace semailles::platform {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

struct Endpoint {
    std::string host, port, path;
};

std::optional<Endpoint> parseUrl(const std::string& url) {
    const std::string scheme = "ws://";
    if (url.rfind(scheme, 0) != 0) return std::nullopt;
    std::string rest = url.substr(scheme.size());
    Endpoint e;
    auto slash = rest.find('/');
    e.path = slash == std::string::npos ? "/" : rest.substr(slash);
    rest = rest.substr(0, slash);
    auto colon = rest.rfind(':');
    if (colon == std::string::npos || (rest.front() == '[' && rest.back() == ']')) {
        e.host = rest;
        e.port = "80";
    } else {
        e.host = rest.substr(0, colon);
        e.port = rest.substr(colon + 1);
    }
    if (e.host.size() > 2 && e.host.front() == '[' && e.host.back() == ']')
        e.host = e.host.substr(1, e.host.size() - 2);
    if (e.host.empty() || e.port.empty()) return std::nullopt;
    return e;
}

struct Opened {};
struct Text {
    std::string text;
};
struct Lost {
    std::string reason;
};
using LinkEvent = std::variant<Opened, Text, Lost>;

// One connection attempt and, once open, the connection. Its events go to `sink` tagged with its
// generation, so that a replaced link's late events are ignored.
class Link : public std::enable_shared_from_this<Link> {
public:
    Link(net::io_context& ioc, const BeastRoomsClient::Options& options,
         std::deque<std::pair<int, LinkEvent>>& sink, int generation)
        : options_(options), resolver_(ioc), ws_(ioc), sink_(sink), generation_(generation) {}

    void open(const Endpoint& endpoint) {
        endpoint_ = endpoint;
        beast::get_lowest_layer(ws_).expires_after(options_.handshakeTimeout);
        resolver_.async_resolve(
            endpoint.host, endpoint.port,
            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type r) {
                if (ec) return self->lose("cannot resolve " + self->endpoint_.host + ": " + ec.message());
                self->onResolved(r);
            });
    }

    void send(std::string text) {
        if (!open_ || closing_) return;
        queue_.push_back(std::move(text));
        if (!writing_) writeNext();
    }

    // Asked by the game: close politely and report nothing.
    void close() {
        silenced_ = true;
        if (!open_) {
            beast::error_code ignored;
            beast::get_lowest_layer(ws_).socket().close(ignored);
            return;
        }
        closing_ = true;
        if (!writing_)
            ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
    }

private:
    void onResolved(const tcp::resolver::results_type& results) {
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = shared_from_this()](beast::error_code ec, auto) {
                if (ec) return self->lose("cannot connect: " + ec.message());
                beast::error_code ignored;
                beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
                beast::get_lowest_layer(self->ws_).expires_never();
                self->ws_.set_option(websocket::stream_base::timeout{self->options_.handshakeTimeout,
                                                                     self->options_.heartbeat, true});
                std::string host = self->endpoint_.host + ":" + self->endpoint_.port;
                self->ws_.async_handshake(host, self->endpoint_.path, [self](beast::error_code e) {
                    if (e) return self->lose("handshake failed: " + e.message());
                    self->open_ = true;
                    self->emit(Opened{});
                    self->read();
                });
            });
    }

    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                std::string reason = ec.message();
                if (ec == websocket::error::closed) {
                    auto r = self->ws_.reason();
                    reason = r.reason.empty() ? "closed by the service (code " + std::to_string(r.code) + ")"
                                              : std::string(r.reason.c_str());
                } else if (ec == beast::error::timeout) {
                    reason = "no heartbeat from the service";
                }
                return self->lose(reason);
            }
            self->emit(Text{beast::buffers_to_string(self->buffer_.data())});
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void writeNext() {
        if (queue_.empty()) {
            writing_ = false;
            if (closing_)
                ws_.async_close(websocket::close_code::normal,
                                [self = shared_from_this()](beast::error_code) {});
            return;
        }
        writing_ = true;
        ws_.text(true);
        ws_.async_write(net::buffer(queue_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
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
    void lose(std::string reason) {
        if (lost_) return;
        lost_ = true;
        open_ = false;
        emit(Lost{std::move(reason)});
    }

    const BeastRoomsClient::Options& options_;
    tcp::resolver resolver_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    std::deque<std::pair<int, LinkEvent>>& sink_;
    Endpoint endpoint_;
    int generation_;
    bool open_ = false, writing_ = false, closing_ = false, silenced_ = false, lost_ = false;
};

} // namespace

struct BeastRoomsClient::Impl {
    explicit Impl(Options o) : options(std::move(o)), retry(ioc) {}
    Options options;
    net::io_context ioc;
    net::steady_timer retry;
    std::shared_ptr<Link> link;
    int generation = 0;
    std::deque<std::pair<int, LinkEvent>> events;
    int attempts = 0;        // reconnection attempts since the last drop
    bool everOpened = false; // since connect(): a drop is retried only after a first success

    void openLink(const std::string& url) {
        if (link) link->close();
        link = std::make_shared<Link>(ioc, options, events, ++generation);
        if (auto endpoint = parseUrl(url))
            link->open(*endpoint);
        else
            events.emplace_back(generation, Lost{"not a ws:// address: " + url});
    }
    void closeLink() {
        retry.cancel();
        if (link) link->close();
        link.reset();
        ++generation;
    }
};

BeastRoomsClient::BeastRoomsClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

BeastRoomsClient::~BeastRoomsClient() {
    impl_->closeLink();
    impl_->ioc.stop();
}

void BeastRoomsClient::openTransport() {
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
    impl_->openLink(node);
}

void BeastRoomsClient::poll() {
    impl_->ioc.restart();
    impl_->ioc.poll();
    while (!impl_->events.empty()) {
        auto [generation, event] = std::move(impl_->events.front());
        impl_->events.pop_front();
        if (generation != impl_->generation) continue;
        if (std::holds_alternative<Opened>(event)) {
            impl_->everOpened = true;
            impl_->attempts = 0;
            transportOpened();
        } else if (auto* text = std::get_if<Text>(&event)) {
            received(text->text);
        } else {
            const std::string& reason = std::get<Lost>(event).reason;
            impl_->link.reset();
            bool retry = impl_->everOpened && impl_->attempts < impl_->options.reconnectAttempts;
            transportLost(reason, retry);
            if (retry) {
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

} // namespace semailles::platform
