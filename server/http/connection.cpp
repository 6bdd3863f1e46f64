/*
 * Runs one client's HTTP exchange as a chain of callbacks: start() leads through readHeader(),
 * onHeader(), readBody() and onBody() to the handler, whose reply enters answer(), and onWritten()
 * then reads the next request or closes. Each callback holds a shared_ptr to the connection, so
 * ending the chain destroys it, which closes the socket and gives back its slot. The reads and any
 * leftover write share one deadline timer; its expiry cancels the socket's pending operation and
 * is passed on through timedOut_. Requests refused here take the same answer() path as handled
 * ones.
 */
#include "server/http/connection.h"

#include "server/http/forwarded_for.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

namespace semailles::service {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

// Bytes a closing connection reads and drops before it gives up on a clean close.
constexpr std::size_t kMaxDrainBytes = 64 * 1024;
// Bounds the whole drain, not each read; closeGracefully() takes the header timeout instead when
// that is shorter.
constexpr std::chrono::milliseconds kMaxDrainTime{1000};

std::string_view std_view(beast::string_view v) {
    return {v.data(), v.size()};
}

// Tells a parsing error, which can still be answered, from a transport error. end_of_stream is in
// this category too, so onHeader() has to test for it first.
bool isHttpError(const error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_value).category();
}

} // namespace

// The timer is built from socket_, not from the moved-from parameter, so its callbacks run on the
// socket's own context. This relies on socket_ being declared before deadline_.
Connection::Connection(asio::ip::tcp::socket socket, std::unique_ptr<AddressLimit::Slot> slot,
                       ConnectionContext context)
    : socket_(std::move(socket)), deadline_(socket_.get_executor()), slot_(std::move(slot)),
      context_(context) {}

// Kept apart from the constructor because shared_from_this() needs a shared_ptr to own the object
// already.
void Connection::start() {
    error_code ec;
    // answer() writes synchronously and counts on would_block; on a blocking socket a slow client
    // would hold up the answering thread.
    socket_.non_blocking(true, ec);
    if (ec) return;
    if (!slot_) {
        refuse(Refusal::TooManyConnections);
        return;
    }
    readHeader();
}

void Connection::readHeader() {
    // Each request gets a new parser, which ends the life of the previous message and of views
    // into it. buffer_ is kept, since it may already hold the start of a pipelined request.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(context_.limits.maxHeaderBytes));
    parser_->body_limit(context_.limits.maxBodyBytes);
    armDeadline(context_.limits.headerTimeout);
    http::async_read_header(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](const error_code& ec, std::size_t) { self->onHeader(ec); });
}

void Connection::onHeader(const error_code& ec) {
    disarmDeadline();
    if (timedOut_) {
        // An idle keep-alive connection just goes; a request cut short is told why.
        if (parser_->got_some() || buffer_.size() > 0)
            refuse(Refusal::TimedOut);
        else
            closeGracefully();
        return;
    }
    if (ec == http::error::end_of_stream) {
        // The peer half-closed after its last request, which has been answered.
        closeGracefully();
        return;
    }
    // After a transport error there is nobody to answer: returning drops the last reference and
    // the socket closes.
    if (ec) {
        if (isHttpError(ec)) refuse(refusalFor(ec));
        return;
    }
    if (hasAmbiguousFraming()) {
        refuse(Refusal::AmbiguousFraming);
        return;
    }
    const auto& header = parser_->get();
    // Only a client that still has a body to send is told to continue; a request complete with its
    // headers goes straight to readBody().
    if (!parser_->is_done() && beast::iequals(header[http::field::expect], "100-continue")) {
        // Static because the asynchronous write reads it after this function has returned; the
        // length leaves out the terminating NUL.
        static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        armDeadline(context_.limits.bodyTimeout);
        asio::async_write(socket_, asio::buffer(kContinue, sizeof kContinue - 1),
                          [self = shared_from_this()](const error_code& written, std::size_t) {
                              self->disarmDeadline();
                              if (!written && !self->timedOut_) self->readBody();
                          });
        return;
    }
    readBody();
}

void Connection::readBody() {
    // Without a body the message ended with its headers, so there is nothing to wait for and no
    // deadline to arm.
    if (parser_->is_done()) {
        onBody({});
        return;
    }
    armDeadline(context_.limits.bodyTimeout);
    http::async_read(socket_, buffer_, *parser_,
                     [self = shared_from_this()](const error_code& ec, std::size_t) { self->onBody(ec); });
}

void Connection::onBody(const error_code& ec) {
    disarmDeadline();
    if (timedOut_) {
        refuse(Refusal::TimedOut);
        return;
    }
    if (ec) {
        if (isHttpError(ec)) refuse(refusalFor(ec));
        return;
    }
    auto& message = parser_->get();
    std::string_view target = std_view(message.target());
    // The request owns copies, since a worker may use it after this call returns. "/zones?id=3"
    // gives the path "/zones"; with no '?', find() returns npos and the whole target is kept. Only
    // the body is moved out, so the headers can still be read below.
    Request request{std::string(std_view(message.method_string())),
                    std::string(target.substr(0, target.find('?'))), std::move(message.body()), {}};
    error_code peerError;
    auto peer = socket_.remote_endpoint(peerError);
    if (!peerError) {
        std::vector<std::string_view> forwardedFor;
        for (auto [it, end] = message.equal_range("X-Forwarded-For"); it != end; ++it)
            forwardedFor.push_back(std_view(it->value()));
        request.peer = clientAddress(peer.address().to_string(), forwardedFor, context_.limits.trustedFronts);
    }
    // These three are settled before the handler is called, because it may answer from inside the
    // call or from another thread at once.
    bool close = !message.keep_alive();
    version_ = message.version();
    headOnly_ = message.method() == http::verb::head;
    // The answer goes straight out from the thread that has it: see answer().
    try {
        context_.handler(std::move(request), [self = shared_from_this(), close](Response response) {
            self->answer(std::move(response), close);
        });
    } catch (const std::exception&) {
        // A handler that fails to take a request must not take the I/O thread down with it.
        error_code ignored;
        socket_.close(ignored);
    }
}

void Connection::answer(Response response, bool close) {
    serialize(response, close);
    // Nothing else touches the socket while a request is being answered, so the answer is written
    // at once from whichever thread has it; it usually fits the socket's buffer whole, and the
    // client need not wait for an I/O thread to wake. What does not fit goes on from the I/O thread.
    error_code ec;
    // write_some adds nothing on an error, so sent_ stays the exact number of bytes the socket
    // took. would_block only means its buffer is full, and finishAnswer() resumes from sent_.
    while (sent_ < out_.size() && !ec)
        sent_ += socket_.write_some(asio::buffer(out_.data() + sent_, out_.size() - sent_), ec);
    bool failed = ec && ec != asio::error::would_block;
    // The timer and the next read belong to the I/O thread, so the rest is posted there even when
    // the whole answer has gone out.
    asio::post(socket_.get_executor(),
               [self = shared_from_this(), close, failed] { self->finishAnswer(close, failed); });
}

void Connection::serialize(const Response& response, bool close) {
    auto status = static_cast<http::status>(response.status);
    out_.clear();
    sent_ = 0;
    out_.append(version_ == 10 ? "HTTP/1.0 " : "HTTP/1.1 ")
        .append(std::to_string(response.status))
        .append(" ");
    out_.append(std_view(http::obsolete_reason(status)))
        .append("\r\nContent-Type: ")
        .append(response.contentType);
    for (const auto& [name, value] : response.headers)
        out_.append("\r\n").append(name).append(": ").append(value);
    // For HEAD the length is still that of the body left out: a 5-byte body gives "Content-Length:
    // 5" and nothing after the blank line.
    out_.append("\r\nContent-Length: ").append(std::to_string(response.body.size()));
    // HTTP/1.1 connections persist by default and HTTP/1.0 ones do not, so the header is written
    // only where it departs from the default, or on any close.
    if (close)
        out_.append("\r\nConnection: close");
    else if (version_ == 10)
        out_.append("\r\nConnection: keep-alive");
    out_.append("\r\n\r\n");
    if (!headOnly_) out_.append(response.body);
}

void Connection::finishAnswer(bool close, bool failed) {
    if (failed) return;
    if (sent_ == out_.size()) {
        onWritten({}, close);
        return;
    }
    // One deadline covers all that is left: if 60,000 of 100,000 bytes went out, the last 40,000
    // share it. out_ must not change until the write ends, which holds because the next request is
    // read only from onWritten().
    armDeadline(context_.limits.bodyTimeout);
    asio::async_write(socket_, asio::buffer(out_.data() + sent_, out_.size() - sent_),
                      [self = shared_from_this(), close](const error_code& ec, std::size_t) {
                          self->onWritten(ec, close);
                      });
}

void Connection::onWritten(const error_code& ec, bool close) {
    disarmDeadline();
    if (ec || timedOut_) return;
    if (close)
        closeGracefully();
    else
        readHeader();
}

void Connection::refuse(Refusal refusal) {
    // The flag may be left over from an earlier HEAD on this connection, and would strip the body
    // from the refusal.
    headOnly_ = false;
    Response response = refusalResponse(refusal);
    // methodText() is a view into the parser, so it is used here while that message is still in
    // place.
    context_.refused(methodText(), response.status);
    answer(std::move(response), true);
}

void Connection::closeGracefully() {
    error_code ignored;
    // Only the sending side is shut, so that drain() can go on reading.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    armDeadline(std::min(context_.limits.headerTimeout, kMaxDrainTime));
    drain();
}

void Connection::drain() {
    socket_.async_read_some(asio::buffer(drainBuffer_),
                            [self = shared_from_this()](const error_code& ec, std::size_t n) {
                                self->drained_ += n;
                                // The peer's own close arrives as an error and ends the drain.
                                // With full 4,096-byte reads, 16 make exactly 65,536 and are still
                                // allowed; the 17th closes the socket.
                                if (ec || self->timedOut_ || self->drained_ > kMaxDrainBytes) {
                                    self->disarmDeadline();
                                    error_code ignored;
                                    self->socket_.close(ignored);
                                    return;
                                }
                                self->drain();
                            });
}

void Connection::armDeadline(std::chrono::milliseconds after) {
    timedOut_ = false;
    // Cancelling cannot recall an expiry already queued, so each wait remembers its generation.
    // The first arm gives 1 and its disarm makes it 2: a late callback carrying 1 sees the
    // difference and leaves the next operation alone.
    unsigned generation = ++deadlineGeneration_;
    deadline_.expires_after(after);
    deadline_.async_wait([self = shared_from_this(), generation](const error_code& ec) {
        if (ec || generation != self->deadlineGeneration_) return;
        // Set before the cancel, so the aborted operation's callback can tell a timeout from a
        // network failure.
        self->timedOut_ = true;
        error_code ignored;
        self->socket_.cancel(ignored);
    });
}

void Connection::disarmDeadline() {
    ++deadlineGeneration_;
    deadline_.cancel();
}

bool Connection::hasAmbiguousFraming() const {
    // The parser refuses two lengths, or a length beside chunked. A coding other than plain
    // "chunked" leaves it reading no body, where a proxy might read one: refused too.
    const auto& header = parser_->get();
    auto codings = header.equal_range(http::field::transfer_encoding);
    if (codings.first == codings.second) return false;
    // A second Transfer-Encoding header is refused whatever the two say. Below, " Chunked" passes
    // once trimmed, while "gzip, chunked" does not.
    if (std::next(codings.first) != codings.second) return true;
    beast::string_view coding = codings.first->value();
    while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t'))
        coding.remove_prefix(1);
    while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t'))
        coding.remove_suffix(1);
    return !beast::iequals(coding, "chunked");
}

std::string_view Connection::methodText() const {
    // Empty for a connection refused before any read, which has no parser, and for headers cut
    // short.
    if (!parser_ || !parser_->is_header_done()) return {};
    return std_view(parser_->get().method_string());
}

} // namespace semailles::service
