/*
 * Carries one client from its first HTTP request to the end of its WebSocket. start() reads the
 * request; an upgrade leads through onAccept() into a loop of read(), onRead() and
 * handleMessage(), while a plain request gets one HTTP answer. Frames from the room service cross
 * from other threads through inbox_, then move on the strand to queue_, which writeNext() empties
 * one write at a time. A close is asked for in closeWith() but ends in the read loop, where a
 * failed read calls finish(). The handlers hold a shared_ptr to the connection, which keeps it
 * alive while an operation is pending.
 */
#include "server/rooms/connection.h"

#include "server/rooms/logic/message_reader.h"
#include "server/rooms/room_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

namespace semailles::rooms {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

// Members initialise in declaration order, so executor_ is taken from the socket before stream_
// moves it away, and helloDeadline_ finds executor_ ready.
Connection::Connection(net::ip::tcp::socket socket, RoomServer& server)
    : server_(server), executor_(socket.get_executor()), stream_(std::move(socket)),
      helloDeadline_(executor_),
      limiter_(server.options().messagesPerSecond, server.options().messageBurst, RateLimiter::Clock::now()) {
    beast::error_code ec;
    // The peer may already be gone, so the endpoint is read with an error code instead of an
    // exception.
    auto endpoint = stream_.socket().remote_endpoint(ec);
    remote_ =
        ec ? std::string("unknown") : endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

// Kept apart from the constructor because shared_from_this() needs a shared_ptr to own the object
// already.
void Connection::start() {
    net::dispatch(executor_, [self = shared_from_this()] {
        self->parser_.emplace();
        // A request past either limit fails the read, and onRequest() drops it. The deadline set
        // below also covers the write in answerHttp(), as it stays on the stream until changed.
        self->parser_->body_limit(1024);
        self->parser_->header_limit(8 * 1024);
        self->stream_.expires_after(self->server_.options().heartbeat);
        http::async_read(self->stream_, self->buffer_, *self->parser_,
                         [self](beast::error_code ec, std::size_t) { self->onRequest(ec); });
    });
}

void Connection::onRequest(beast::error_code ec) {
    if (ec) return; // not a client of ours: nothing to log, nothing to undo
    if (!websocket::is_upgrade(parser_->get())) {
        answerHttp();
        return;
    }
    const ServerOptions& o = server_.options();
    ws_.emplace(std::move(stream_));
    // The WebSocket stream has its own timeouts, so the timer of the tcp_stream beneath it must be
    // off. Handshake and idle limits are both the heartbeat; the final true sends pings, so a
    // quiet client that still answers stays connected.
    beast::get_lowest_layer(*ws_).expires_never();
    websocket::stream_base::timeout timeout{o.heartbeat, o.heartbeat, true};
    ws_->set_option(timeout);
    ws_->read_message_max(o.maxMessageBytes);
    ws_->set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { res.set(http::field::server, "semailles-rooms"); }));
    ws_->async_accept(parser_->release(),
                      [self = shared_from_this()](beast::error_code e) { self->onAccept(e); });
}

void Connection::answerHttp() {
    auto request = parser_->release();
    // The write refers to the response until it completes, so the handler shares its ownership.
    auto response = std::make_shared<http::response<http::string_body>>();
    response->version(request.version());
    response->set(http::field::server, "semailles-rooms");
    response->keep_alive(false);
    // The target is compared whole: GET /health?x=1 gets the 404.
    if (request.method() == http::verb::get && request.target() == "/health") {
        response->result(http::status::ok);
        response->set(http::field::content_type, "application/json");
        response->body() = server_.health();
    } else {
        response->result(http::status::not_found);
        response->set(http::field::content_type, "text/plain");
        response->body() = "WebSocket upgrades and GET /health only\n";
    }
    // Derives Content-Length from the body, so it must come after the body is filled.
    response->prepare_payload();
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code, std::size_t) {
                          beast::error_code ignored;
                          self->stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
                      });
}

void Connection::onAccept(beast::error_code ec) {
    if (ec) return;
    id_ = server_.opened(shared_from_this(), remote_);
    // The deadline keeps running during an identity check; an accepted message in pass() or the
    // end in finish() stops it.
    helloDeadline_.expires_after(server_.options().heartbeat);
    helloDeadline_.async_wait([self = shared_from_this()](beast::error_code e) {
        if (!e) self->closeWith(websocket::close_code::policy_error, "no hello in time");
    });
    read();
}

void Connection::read() {
    ws_->async_read(buffer_,
                    [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

void Connection::onRead(beast::error_code ec) {
    if (ec) {
        std::string reason;
        // The connection's own reason comes first, since its own close is what then makes the read
        // fail.
        if (closing_)
            reason = std::string(closing_->reason.c_str());
        else if (ec == websocket::error::closed)
            reason = "closed by the client";
        else if (ec == beast::error::timeout)
            reason = "no heartbeat";
        else if (ec == websocket::error::message_too_big)
            reason = "message too big";
        else
            reason = ec.message();
        finish(reason);
        return;
    }
    // A message that arrives once closing has begun is thrown away, but reading goes on so that
    // Beast can process the client's close frame. When handleMessage() returns true, no read
    // starts here: proven() starts the next one, which keeps a single read outstanding.
    bool waiting = !closing_ && handleMessage();
    buffer_.consume(buffer_.size());
    if (!waiting) read();
}

bool Connection::handleMessage() {
    if (!ws_->got_text()) {
        closeWith(websocket::close_code::unknown_data, "binary frames are not part of the protocol");
        return false;
    }
    // Checked before the text is copied and parsed, so that excess messages cost little.
    if (!limiter_.allow(RateLimiter::Clock::now())) {
        closeWith(websocket::close_code::policy_error, "too many messages");
        return false;
    }
    std::string error;
    auto text = beast::buffers_to_string(buffer_.data());
    auto message = readMessage(text, error);
    if (!message) {
        closeWith(websocket::close_code::bad_payload, error);
        return false;
    }
    // The player's record in a hello comes from the backend, never from the client.
    if (message->is_object() && message->contains("op") && (*message)["op"] == "hello") message->erase("record");
    // A hello the service would refuse anyway (no text user id) is left to it, to say why.
    const IdentityChecker* checker = server_.identityChecker();
    if (checker && !proven_ && isHelloWithUserId(*message)) {
        checkIdentity(*checker, std::move(*message));
        return true;
    }
    pass(*message);
    return false;
}

// Nothing more is read from this client until the backend has answered: the messages sent after the
// hello wait in the socket, and are handled in order once it is proven.
void Connection::checkIdentity(const IdentityChecker& checker, nlohmann::json hello) {
    auto proof = hello.find("proof");
    std::string secret =
        proof != hello.end() && proof->is_string() ? proof->get<std::string>() : std::string();
    // Copied out of the hello, because the hello itself is moved into the callback within the same
    // call.
    std::string userId = hello["userId"].get<std::string>();
    checker.check(executor_, userId, secret,
                  [self = shared_from_this(), hello = std::move(hello)](IdentityVerdict verdict,
                                                                         nlohmann::json record) mutable {
                      if (record.is_object()) hello["record"] = std::move(record);
                      self->proven(verdict, hello);
                  });
}

// The connection may have begun closing while the backend was answering, for instance because the
// hello deadline passed; the verdict is then ignored.
void Connection::proven(IdentityVerdict verdict, nlohmann::json& hello) {
    if (!closing_ && !finished_) {
        if (verdict == IdentityVerdict::Proven) {
            proven_ = true;
            hello.erase("proof"); // the secret goes no further
            pass(hello);
        } else if (verdict == IdentityVerdict::NotProven) {
            closeWith(websocket::close_code::policy_error, "identity not proven");
        } else {
            closeWith(websocket::close_code::try_again_later, "identity could not be checked");
        }
    }
    read(); // also how a closing connection sees its close through
}

void Connection::pass(const nlohmann::json& message) {
    if (auto reason = server_.received(id_, message))
        closeWith(websocket::close_code::policy_error, *reason);
    else
        helloDeadline_.cancel(); // the first message accepted is always the hello
}

// True only for the first frame since takeInbox() last emptied the inbox: three frames queued
// before it runs return true, false, false, and one kick carries all three.
bool Connection::enqueue(Frame frame) {
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(std::move(frame));
    if (kicked_) return false;
    kicked_ = true;
    return true;
}

void Connection::kick() {
    net::post(executor_, [self = shared_from_this()] { self->takeInbox(); });
}

void Connection::takeInbox() {
    std::vector<Frame> frames;
    {
        // Taking the frames and clearing kicked_ under one lock means that a frame added later
        // earns a new kick instead of being left behind.
        std::lock_guard lock(inboxMutex_);
        frames.swap(inbox_);
        kicked_ = false;
    }
    if (closing_ || finished_ || !ws_) return;
    // With a limit of 100 and 90 frames waiting, 10 new ones pass and 11 drop the client. closing_
    // is set before the socket closes, so that the read failing as a result reports this reason.
    if (queue_.size() + frames.size() > server_.options().maxQueuedFrames) {
        // It reads slower than the others send: drop it rather than hold everyone's memory.
        closing_.emplace(websocket::close_code::policy_error, "reading too slowly");
        beast::error_code ignored;
        beast::get_lowest_layer(*ws_).socket().close(ignored);
        return;
    }
    for (auto& f : frames)
        queue_.push_back(std::move(f));
    if (!writing_) writeNext();
}

// Beast allows one async_write at a time, so each completion starts the next. A close waits until
// the queue is empty, which lets frames already queued go out first.
void Connection::writeNext() {
    if (queue_.empty()) {
        writing_ = false;
        if (closing_) startClose();
        return;
    }
    writing_ = true;
    ws_->text(true);
    ws_->async_write(net::buffer(*queue_.front()),
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                         if (ec) {
                             self->writing_ = false;
                             return; // the read side sees the same failure and finishes the connection
                         }
                         self->queue_.pop_front();
                         self->writeNext();
                     });
}

// Posting brings the change onto the strand, whichever thread asks. The first reason wins: later
// calls find closing_ set and do nothing. With a write under way, writeNext() starts the close
// once the queue is empty.
void Connection::closeWith(websocket::close_code code, std::string reason) {
    net::post(executor_, [self = shared_from_this(), code, reason = std::move(reason)]() mutable {
        if (self->closing_ || self->finished_ || !self->ws_) return;
        // A close reason travels in a control frame of at most 125 bytes.
        if (reason.size() > 120) reason.resize(120);
        self->closing_.emplace(code, reason);
        if (!self->writing_) self->startClose();
    });
}

void Connection::startClose() {
    if (closeStarted_) return;
    closeStarted_ = true;
    // The result is ignored because the read loop sees the end of the connection and calls
    // finish().
    ws_->async_close(*closing_, [self = shared_from_this()](beast::error_code) {});
}

void Connection::finish(const std::string& reason) {
    if (finished_) return;
    finished_ = true;
    queue_.clear();
    helloDeadline_.cancel();
    if (id_ != 0) server_.closed(id_, reason);
}

} // namespace semailles::rooms
