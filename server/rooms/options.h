#pragma once

#include "server/http/log_line.h"

#include "server/rooms/logic/service_limits.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace semailles::rooms {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 9090;                     // 0: any free port, printed at start
    int threads = 2;                     // one lock serialises the rooms: more threads mostly add contention
    std::optional<std::string> redisUrl; // none: this node alone, state in process
    std::string publicUrl;               // how clients reach this node; empty: ws://HOST:PORT
    // A peer silent this long is dead; it is pinged after half of it.
    std::chrono::milliseconds heartbeat{10'000};
    std::chrono::milliseconds drain{3'000}; // on SIGTERM, how long clients get to see the close
    std::size_t maxMessageBytes = 16 * 1024;
    double messagesPerSecond = 120; // a screen that asks for friend status every frame stays under it
    double messageBurst = 240;
    std::size_t maxQueuedFrames = 4096; // a client that reads slower than this is cut off
    ServiceLimits limits;
    // Every hello's user id is proven by asking this backend (POST /identity/check).
    std::string backendUrl = "http://127.0.0.1:8080";
    std::chrono::milliseconds identityTimeout{3'000}; // past it, the hello is refused as unchecked
    int identityChecksAtOnce = 32; // well under the backend's open connections per address (256)
    // Takes user ids on trust, as before they were proven: for room-logic tests and load runs only.
    bool trustUserIds = false;
    // The secret that proves this service's match reports to the backend (POST /rooms/result), read
    // from --service-credential-file at start; none: the results of matches are not reported.
    std::optional<std::string> serviceCredentialFile;
    std::optional<std::string> serviceCredential;
    // Where GET /metrics is served, apart from the players' port; none: not served.
    std::optional<std::pair<std::string, int>> metricsListen;
    service::LogFormat logFormat = service::LogFormat::Text;
    bool help = false;
    bool version = false;
};

// nullopt with a message in `error` when the command line is wrong.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error);
std::string serverUsage();

} // namespace semailles::rooms
