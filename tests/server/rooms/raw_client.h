#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace semailles::rooms_test {

// A WebSocket client that sends whatever it is told, for clients that misbehave on purpose.
class RawClient {
public:
    explicit RawClient(unsigned short port) : ws_(ioc_) {
        namespace net = boost::asio;
        net::ip::tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), port);
        ws_.next_layer().connect(endpoint);
        ws_.handshake("127.0.0.1", "/");
    }
    void sendText(const std::string& text) {
        ws_.text(true);
        ws_.write(boost::asio::buffer(text));
    }
    void sendBinary(const std::string& bytes) {
        ws_.binary(true);
        ws_.write(boost::asio::buffer(bytes));
    }
    // The next text the service sends, or nullopt when it closes or the deadline passes first.
    std::optional<std::string> nextText(std::chrono::milliseconds deadline) {
        namespace beast = boost::beast;
        std::optional<std::string> text;
        bool done = false;
        ws_.async_read(buffer_, [&](beast::error_code ec, std::size_t) {
            done = true;
            if (ec) return;
            text = beast::buffers_to_string(buffer_.data());
            buffer_.consume(buffer_.size());
        });
        ioc_.restart();
        ioc_.run_for(deadline);
        if (!done) { // no handler may outlive this call
            beast::error_code ignored;
            ws_.next_layer().cancel(ignored);
            ioc_.restart();
            ioc_.run();
        }
        return text;
    }
    // Reads until the service closes: its close code and reason, or nullopt at the deadline.
    std::optional<std::pair<int, std::string>> closeReason(std::chrono::milliseconds deadline) {
        namespace beast = boost::beast;
        std::optional<std::pair<int, std::string>> result;
        bool done = false;
        std::function<void()> readOne = [&] {
            ws_.async_read(buffer_, [&](beast::error_code ec, std::size_t) {
                if (ec) {
                    // The service may tear the socket down right after its close frame.
                    if (ws_.reason().code != beast::websocket::close_code::none)
                        result = std::make_pair(static_cast<int>(ws_.reason().code),
                                                std::string(ws_.reason().reason.c_str()));
                    done = true;
                    return;
                }
                buffer_.consume(buffer_.size());
                readOne();
            });
        };
        readOne();
        ioc_.restart();
        ioc_.run_for(deadline);
        if (!done) return std::nullopt;
        return result;
    }

private:
    boost::asio::io_context ioc_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
    boost::beast::flat_buffer buffer_;
};

// GET a path with plain HTTP: the status and the body.
inline std::pair<int, std::string> httpGet(unsigned short port, const std::string& target) {
    namespace net = boost::asio;
    namespace http = boost::beast::http;
    net::io_context ioc;
    net::ip::tcp::socket socket(ioc);
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    return {static_cast<int>(response.result_int()), response.body()};
}

} // namespace semailles::rooms_test
