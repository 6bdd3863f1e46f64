/*
 * Turns command-line words into a ServerOptions, starting from the defaults of the struct and
 * overwriting a field for each option given. One pass over the words handles the plain flags
 * first, then the options that take the next word as their value. The small parsers above it
 * report success as a bool, and the first failure ends the pass with a message in `error` and no
 * options. A repeated option that passes its check replaces the earlier value.
 */
#include "server/rooms/options.h"

#include "server/rooms/backend_address.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace semailles::rooms {

namespace {

// The whole text must be the number: "12" passes, but "12x" fails because parsing stops before the
// end, and an empty or overflowing text fails with an error code. `out` may already be written
// when this returns false, as with 12 for "12x", so callers must not use it then. For an unsigned
// type, a minus sign is refused.
template <class T> bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseSeconds(const std::string& text, std::chrono::milliseconds& out) {
    double seconds = 0;
    // Written as !(seconds > 0) so that NaN, which compares false with everything, is refused
    // along with zero and negatives. The upper bound is one hour and also stops infinity before
    // the conversion to an integer.
    if (!parseNumber(text, seconds) || !(seconds > 0) || seconds > 3600) return false;
    out = std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
    // A tiny positive value can still round to nothing: "0.0001" becomes 0 ms and is refused,
    // while "1.5" becomes 1500 ms.
    return out.count() > 0;
}

bool parseHostPort(const std::string& text, std::string& host, int& port) {
    // The last colon splits host from port, so an IPv6 host may hold colons of its own:
    // "[::1]:9090" gives "[::1]" and 9090, and the brackets are then removed to leave "::1". A
    // text with no host, such as ":9090", is refused. Port 0 is accepted, and the outputs are
    // written only when both parts are good.
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string h = text.substr(0, colon);
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    int p = 0;
    if (!parseNumber(text.substr(colon + 1), p) || p < 0 || p > 65535) return false;
    host = h;
    port = p;
    return true;
}

} // namespace

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        if (a == "--trust-user-ids") {
            o.trustUserIds = true;
            continue;
        }
        // A new option with a value needs its name here and a branch below. Listed without a
        // branch, it would have its value consumed and dropped with no error, since `ok` starts
        // true.
        static constexpr std::string_view valued[] = {"--listen",
                                                      "--threads",
                                                      "--redis",
                                                      "--public-url",
                                                      "--heartbeat-seconds",
                                                      "--drain-seconds",
                                                      "--max-message-bytes",
                                                      "--messages-per-second",
                                                      "--buffered-per-room",
                                                      "--rejoin-seconds",
                                                      "--backend",
                                                      "--metrics-listen",
                                                      "--service-credential-file",
                                                      "--log-format"};
        if (std::find(std::begin(valued), std::end(valued), a) == std::end(valued)) {
            error = (a.rfind("--", 0) == 0 ? "unknown option " : "unknown argument ") + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next word is the value even when it looks like an option: "--listen --help" tries to
        // read "--help" as an address and fails. The branches may store a value before `ok` is
        // looked at, which does no harm because a failure discards all of `o`.
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--listen")
            ok = parseHostPort(v, o.host, o.port);
        else if (a == "--log-format")
            ok = service::parseLogFormat(v, o.logFormat);
        else if (a == "--metrics-listen") {
            std::pair<std::string, int> where;
            ok = parseHostPort(v, where.first, where.second);
            o.metricsListen = where;
        }
        else if (a == "--threads")
            ok = parseNumber(v, o.threads) && o.threads >= 1 && o.threads <= 256;
        else if (a == "--redis") {
            // Only the scheme is checked here. Host, port and database number are read when the
            // directory is connected.
            ok = v.rfind("redis://", 0) == 0;
            o.redisUrl = v;
        } else if (a == "--public-url") {
            ok = v.rfind("ws://", 0) == 0 || v.rfind("wss://", 0) == 0;
            o.publicUrl = v;
        } else if (a == "--heartbeat-seconds")
            ok = parseSeconds(v, o.heartbeat);
        else if (a == "--drain-seconds")
            ok = parseSeconds(v, o.drain);
        else if (a == "--max-message-bytes")
            ok = parseNumber(v, o.maxMessageBytes) && o.maxMessageBytes >= 256;
        else if (a == "--messages-per-second") {
            ok = parseNumber(v, o.messagesPerSecond) && o.messagesPerSecond > 0;
            // The burst follows the rate, so 50 messages per second allows bursts of 100, the same
            // ratio as the defaults of 120 and 240.
            o.messageBurst = 2 * o.messagesPerSecond;
        } else if (a == "--buffered-per-room")
            ok = parseNumber(v, o.limits.maxBufferedPerRoom);
        else if (a == "--rejoin-seconds")
            ok = parseSeconds(v, o.limits.rejoinGrace);
        else if (a == "--backend") {
            ok = parseBackendUrl(v).has_value();
            o.backendUrl = v;
        } else if (a == "--service-credential-file")
            o.serviceCredentialFile = v;
        if (!ok) {
            error = "bad value for " + a + ": " + v;
            return std::nullopt;
        }
    }
    return o;
}

// The defaults in this text are written by hand, so a changed default in ServerOptions or
// ServiceLimits must be changed here as well.
std::string serverUsage() {
    return "usage: semailles-rooms [options]\n"
           "  --listen HOST:PORT           where to listen (default 127.0.0.1:9090; port 0 picks a free "
           "one)\n"
           "  --threads N                  network threads (default 2)\n"
           "  --redis redis://HOST:PORT    share the lobby, matchmaking and presence with other nodes\n"
           "  --public-url ws://HOST:PORT  how clients reach this node (default ws://LISTEN)\n"
           "  --heartbeat-seconds S        a silent peer is dropped after S seconds (default 10)\n"
           "  --drain-seconds S            on SIGTERM, time given to clients to see the close (default 3)\n"
           "  --max-message-bytes N        largest client message (default 16384)\n"
           "  --messages-per-second N      a client's message rate, bursts of twice that (default 120)\n"
           "  --buffered-per-room N        buffered calls and objects a room keeps (default 1000)\n"
           "  --rejoin-seconds S           a player dropped from a match keeps its seat S seconds (default "
           "60)\n"
           "  --backend http://HOST:PORT   the backend that proves each player's user id (default "
           "http://127.0.0.1:8080)\n"
           "  --trust-user-ids             take user ids on trust, unproven (tests and load runs only)\n"
           "  --service-credential-file FILE\n"
           "                               the secret (owner-only) this service reports the results of\n"
           "                               its matches to the backend with; without it none are reported\n"
           "  --metrics-listen HOST:PORT   serve GET /metrics (Prometheus text) there, apart from the\n"
           "                               players' port; bind it to loopback or a private network\n"
           "                               (default: not served)\n"
           "  --log-format text|json       lines for people, or one JSON object a line (default text)\n"
           "  --help                       this text\n"
           "  --version                    show the version\n"
           "GET /health answers on the same port.\n";
}

} // namespace semailles::rooms
