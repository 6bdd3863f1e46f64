#pragma once

#include "server/rooms/identity_checker.h"
#include "server/rooms/logic/outbox.h"
#include "server/rooms/logic/rate_limiter.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace semailles::rooms {

class RoomServer;

// One client socket: the HTTP request that opens it (a WebSocket upgrade or GET /health), then
// WebSocket messages in and out. Everything runs on the connection's own strand; enqueue(), kick() and
// closeWith() may be called from any thread.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(boost::asio::ip::tcp::socket socket, RoomServer& server);
    void start();
    // Queues a frame in the order the service sent it; true when the connection must then be
    // kicked (once the service's lock is released) to write it.
    bool enqueue(Frame frame);
    void kick();
    void closeWith(boost::beast::websocket::close_code code, std::string reason);

private:
    void onRequest(boost::beast::error_code ec);
    void answerHttp();
    void onAccept(boost::beast::error_code ec);
    void read();
    void onRead(boost::beast::error_code ec);
    // true when the message waits for the backend, and reading resumes once it has answered.
    bool handleMessage();
    void checkIdentity(const IdentityChecker& checker, nlohmann::json hello);
    void proven(IdentityVerdict verdict, nlohmann::json& hello);
    void pass(const nlohmann::json& message); // to the room service
    void takeInbox();
    void writeNext();
    void startClose();
    void finish(const std::string& reason);

    RoomServer& server_;
    boost::asio::any_io_executor executor_; // the connection's strand
    boost::beast::tcp_stream stream_;
    std::optional<boost::beast::websocket::stream<boost::beast::tcp_stream>> ws_;
    boost::asio::steady_timer helloDeadline_; // a client that never says hello holds no socket
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::string remote_;
    SessionId id_ = 0;
    bool proven_ = false; // the backend proved the hello's user id
    RateLimiter limiter_;
    std::mutex inboxMutex_; // the inbox is filled under the service's lock, from any thread
    std::vector<Frame> inbox_;
    bool kicked_ = false;
    std::deque<Frame> queue_; // on the strand: frames being written
    bool writing_ = false;
    std::optional<boost::beast::websocket::close_reason> closing_;
    bool closeStarted_ = false;
    bool finished_ = false;
};

} // namespace semailles::rooms
