#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::backend::testing {

struct RawResponse {
    int status = 0;
    std::string head; // status line and headers
    std::string body;
};

// A loopback TCP client that sends exactly the bytes it is given, for requests no HTTP library
// would send. Every wait is bounded.
class RawClient {
  public:
    // `from`: the loopback address to connect from (127.0.0.1 when empty), for a client that must
    // come from another address.
    explicit RawClient(int port, const std::string& from = {});
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool send(std::string_view bytes);
    void shutdownWrite();
    // The next response (a Content-Length body, unless it answers a HEAD), or nullopt when the
    // connection closed or nothing complete came within `wait`.
    std::optional<RawResponse> response(std::chrono::milliseconds wait = std::chrono::seconds(5),
                                        bool answersHead = false);
    // true when the server closed the connection within `wait` (after any bytes it still sent).
    bool closedByServer(std::chrono::milliseconds wait = std::chrono::seconds(5));

  private:
    enum class Read { Data, Closed, TimedOut };
    // Appends what comes within the deadline to pending_.
    Read readSome(std::chrono::steady_clock::time_point until);
    bool readMore(std::chrono::steady_clock::time_point until);

    int fd_ = -1;
    std::string pending_;
};

} // namespace semailles::backend::testing
