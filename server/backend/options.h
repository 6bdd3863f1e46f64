#pragma once

#include "server/http/log_line.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace semailles::backend {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::optional<std::string> sqlitePath; // the default store when neither is given
    std::optional<std::string> postgresConninfo;
    std::optional<std::string> zonesPath;
    int threads = 64;
    std::optional<int> storeConnections; // as many as threads unless given
    std::optional<int> ioThreads;        // from the processor count unless given
    int headerTimeoutMs = 10'000;
    int bodyTimeoutMs = 10'000;
    int maxConnectionsPerAddress = 256;
    // Fronts (HAProxy) whose X-Forwarded-For header names the client, for the per-address limits.
    std::vector<std::string> trustedFronts;
    int loginsPerMinutePerAddress = 120; // 0: no limit
    int loginsPerMinutePerName = 10;     // 0: no limit
    // Where GET /metrics is served, apart from the players' port; none: not served.
    std::optional<std::pair<std::string, int>> metricsListen;
    // The room service's credential for its match reports (POST /rooms/result); none: booking off.
    std::optional<std::string> serviceCredentialFile;
    service::LogFormat logFormat = service::LogFormat::Text;
    bool help = false;
    bool version = false;
};

// nullopt with a message in `error` when the command line is wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

// The user data folder: $SEMAILLES_DATA_DIR, else $XDG_DATA_HOME/semailles, else ~/.local/share/semailles.
std::string defaultDataDir();

} // namespace semailles::backend
