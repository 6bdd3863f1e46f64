/*
 * Speaks HTTP over a plain blocking IPv4 socket, so that tests control each byte sent and see how
 * the server answers or hangs up. Received bytes collect in pending_, which the response parser
 * consumes from the front, one response at a time. Both waiting methods turn their wait into one
 * fixed deadline, so a server that trickles bytes cannot extend it.
 */
#include "raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace semailles::backend::testing {

RawClient::RawClient(int port, const std::string& from) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (fd_ < 0) throw std::runtime_error("no socket");
    if (!from.empty()) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        // sin_port stays zero, so the system picks the local port and only the address is fixed.
        if (::inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1 ||
            ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot bind to " + from);
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("cannot connect");
}

RawClient::~RawClient() {
    ::close(fd_);
}

bool RawClient::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void RawClient::shutdownWrite() {
    ::shutdown(fd_, SHUT_WR);
}

RawClient::Read RawClient::readSome(std::chrono::steady_clock::time_point until) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The cast drops fractions, so less than one whole millisecond left already counts as timed
    // out.
    if (left.count() <= 0) return Read::TimedOut;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return Read::TimedOut;
    char chunk[4096];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    // Zero means the peer closed its side; a negative result, such as a reset, is reported as
    // Closed too.
    if (n <= 0) return Read::Closed;
    pending_.append(chunk, static_cast<std::size_t>(n));
    return Read::Data;
}

bool RawClient::readMore(std::chrono::steady_clock::time_point until) {
    return readSome(until) == Read::Data;
}

std::optional<RawResponse> RawClient::response(std::chrono::milliseconds wait, bool answersHead) {
    auto until = std::chrono::steady_clock::now() + wait;
    std::size_t end;
    while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
        if (!readMore(until)) return std::nullopt;
    RawResponse r;
    r.head = pending_.substr(0, end + 2);
    // The shortest accepted head is 12 characters, as in "HTTP/1.1 200"; the status digits start
    // at offset 9.
    if (r.head.rfind("HTTP/1.", 0) != 0 || r.head.size() < 12) return std::nullopt;
    r.status = std::atoi(r.head.c_str() + 9);
    std::size_t length = 0;
    if (auto at = r.head.find("Content-Length: "); at != std::string::npos && !answersHead)
        length = std::strtoul(r.head.c_str() + at + 16, nullptr, 10);
    // The separator takes 4 bytes: with end = 100 and length = 5, 109 bytes must be pending.
    while (pending_.size() < end + 4 + length)
        if (!readMore(until)) return std::nullopt;
    r.body = pending_.substr(end + 4, length);
    // Bytes past this response stay for the next call, which keeps pipelined answers in order.
    pending_.erase(0, end + 4 + length);
    return r;
}

bool RawClient::closedByServer(std::chrono::milliseconds wait) {
    auto until = std::chrono::steady_clock::now() + wait;
    Read r;
    while ((r = readSome(until)) == Read::Data) {
    }
    return r == Read::Closed;
}

} // namespace semailles::backend::testing
