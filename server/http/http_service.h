#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace semailles::service {

struct Limits {
    // From the moment a request is awaited to the end of its headers; a connection that sent
    // nothing by then is closed quietly, one that sent part of a request is answered 408.
    std::chrono::milliseconds headerTimeout{10'000};
    // From the end of the headers to the end of the body; also bounds writing the answer.
    std::chrono::milliseconds bodyTimeout{10'000};
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxBodyBytes = 16 * 1024;
    int maxConnectionsPerAddress = 256;
    int ioThreads = 2;
    // Fronts whose X-Forwarded-For names the client (see forwarded_for.h), as normalAddress writes
    // them. The connections themselves are still counted per socket peer.
    std::vector<std::string> trustedFronts;
};

struct Request {
    std::string method; // as sent: "GET", "POST", "PUT"...
    std::string path;   // the target without its query
    std::string body;
    std::string peer; // the client's address, without its port (behind a trusted front, the one it forwarded)
};

struct Response {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Answers one request. Call it exactly once, from any thread; the connection reads its next
// request only once the answer is out, so pipelined requests run one after the other, in order.
using Respond = std::function<void(Response)>;
// Runs on an I/O thread: anything that blocks must be handed to a worker and answered from there.
using Handler = std::function<void(Request, Respond)>;
// Told of each request the HTTP layer refuses by itself (malformed, ambiguous, too large, too
// slow, too many connections): the method when it got that far, else empty.
using RefusalLog = std::function<void(std::string_view method, int status)>;

// An HTTP/1.1 server: `ioThreads` threads serve every connection; slow, pipelined, half-closed
// and ambiguous requests are dealt with here so that handlers only see well-framed requests.
class HttpService {
  public:
    HttpService(Limits limits, Handler handler, RefusalLog refused);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Port 0 picks a free port. false when the address cannot be bound.
    bool bind(const std::string& host, int port);
    int port() const;
    // Serves until stop() is called from any thread (a stop() before run() is not lost).
    void run();
    void stop();
    bool isRunning() const;
    // Connections open now.
    int openConnections() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace semailles::service
