#pragma once

#include "server/http/address_limit.h"
#include "server/http/http_service.h"
#include "server/http/refusal.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <optional>

namespace semailles::service {

struct ConnectionContext {
    const Limits& limits;
    const Handler& handler;
    const RefusalLog& refused;
};

// One client connection: reads a request under its deadlines, hands it to the handler, writes
// the answer, then reads the next one (already buffered when pipelined). Every step but the first
// try at writing an answer runs on the thread of the socket's io_context; the connection lives as
// long as an operation or a pending answer holds it.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    // `slot` is null when the peer's address has no room left: the connection is then refused.
    Connection(boost::asio::ip::tcp::socket socket, std::unique_ptr<AddressLimit::Slot> slot,
               ConnectionContext context);
    void start();
    boost::asio::any_io_executor executor() { return socket_.get_executor(); }

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void readHeader();
    void onHeader(const boost::system::error_code& ec);
    void readBody();
    void onBody(const boost::system::error_code& ec);
    // Called once per request, from any thread, while no other operation is pending on the socket.
    void answer(Response response, bool close);
    void serialize(const Response& response, bool close);
    void finishAnswer(bool close, bool failed);
    void onWritten(const boost::system::error_code& ec, bool close);
    void refuse(Refusal refusal);
    // Sends FIN, then reads and drops what the peer still sends for a moment, so that the kernel
    // does not reset the connection (and lose the answer) over unread bytes.
    void closeGracefully();
    void drain();

    void armDeadline(std::chrono::milliseconds after);
    void disarmDeadline();
    // The request framing the parser accepted but that a proxy could read another way.
    bool hasAmbiguousFraming() const;
    std::string_view methodText() const;

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer deadline_;
    unsigned deadlineGeneration_ = 0;
    bool timedOut_ = false;
    std::unique_ptr<AddressLimit::Slot> slot_;
    ConnectionContext context_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    unsigned version_ = 11; // of the request being answered
    bool headOnly_ = false; // a HEAD request: the answer's headers only
    std::string out_;       // the answer, serialized
    std::size_t sent_ = 0;
    char drainBuffer_[4096];
    std::size_t drained_ = 0;
};

} // namespace semailles::service
