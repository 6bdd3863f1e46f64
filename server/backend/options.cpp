/*
 * Turns command-line arguments into an Options value whose defaults stand until an option
 * overrides them. Parsing is one pass from left to right that stops at the first mistake, leaving
 * a message in the caller's string; numbers go through a strict range-checked reader. What depends
 * on the machine is left empty for the program's start to settle, such as the I/O thread count or
 * the SQLite path, which is built on the data folder found here from the environment. The help
 * text is a plain string, tied to the parser and the defaults only by hand.
 */
#include "server/backend/options.h"

#include "server/http/forwarded_for.h"

#include <charconv>
#include <cstdlib>

namespace semailles::backend {
namespace {

// Takes the whole text or nothing, with both bounds included. from_chars skips no blanks and
// accepts no plus sign, so " 8", "+8" and an empty string give nullopt.
std::optional<int> parseInt(const std::string& text, int min, int max) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer test refuses trailing characters: "64k" reads 64 but stops at the "k". A number
    // too large for int is caught by the error code, before the range is looked at.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace

// The defaults and ranges quoted here are copies of those in Options and parseOptions: change them
// together. main prints this text on stdout for --help, and on stderr after a parse error.
std::string usage() {
    return "usage: semailles-backend [options]\n"
           "  --listen HOST:PORT     address to serve on (default 127.0.0.1:8080)\n"
           "  --sqlite FILE          SQLite store (default: backend.sqlite in the user data folder)\n"
           "  --postgres CONNINFO    PostgreSQL store, a libpq connection string\n"
           "  --zones FILE           the map's zones (default: the installed zones.json)\n"
           "  --threads N            workers running store operations (default 64)\n"
           "  --store-connections N  PostgreSQL connections (default: as many as --threads)\n"
           "  --io-threads N         threads serving the connections (default: half the processors, 1 to 4)\n"
           "  --header-timeout MS    time for a request's headers to arrive (default 10000)\n"
           "  --body-timeout MS      time for a request's body to arrive, and for its answer to leave\n"
           "                         (default 10000)\n"
           "  --max-connections-per-address N\n"
           "                         open connections one client address may hold (default 256)\n"
           "  --trusted-front ADDR   a front (HAProxy) whose X-Forwarded-For names the client; the\n"
           "                         per-address login limits then count that client (repeatable)\n"
           "  --logins-per-address N password attempts (logins, creations) one client address may\n"
           "                         make a minute, 0 for no limit (default 120)\n"
           "  --logins-per-name N    wrong passwords for one player name from addresses it never\n"
           "                         logged in from before each next attempt waits twice as long,\n"
           "                         0 for no limit (default 10)\n"
           "  --metrics-listen HOST:PORT\n"
           "                         serve GET /metrics (Prometheus text) there, apart from the players'\n"
           "                         port; bind it to loopback or a private network (default: not served)\n"
"  --log-format text|json lines for people, or one JSON object a line (default text)\n"
           "  --service-credential-file FILE\n"
           "                         the secret the room service proves its match reports with\n"
           "                         (owner-only, 32 bytes or more); without it booking is off\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "The user data folder is $SEMAILLES_DATA_DIR, else $XDG_DATA_HOME/semailles,\n"
           "else ~/.local/share/semailles. SIGTERM or SIGINT stops the server.\n";
}

// A repeated option replaces its earlier value, except --trusted-front, which adds to a list.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Parsing goes on after --help or --version, so a mistake further along still makes the
        // call fail instead of showing the help.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        // Each option that takes a value must be listed here as well as handled below. Testing the
        // name first makes a misspelt last argument "unknown", not short of a value, and lets the
        // final branch assume one of its four numeric options.
        if (a != "--listen" && a != "--sqlite" && a != "--postgres" && a != "--zones" && a != "--threads" &&
            a != "--store-connections" && a != "--io-threads" && a != "--header-timeout" &&
            a != "--body-timeout" && a != "--max-connections-per-address" && a != "--logins-per-address" &&
            a != "--logins-per-name" && a != "--metrics-listen" && a != "--log-format" &&
            a != "--service-credential-file" && a != "--trusted-front") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as it stands, even if it looks like an option: "--sqlite
        // --help" names a file called "--help".
        const std::string& v = args[++i];
        if (a == "--listen" || a == "--metrics-listen") {
            // The last colon splits host from port, so "[::1]:8080" gives "[::1]" and 8080.
            auto colon = v.rfind(':');
            // The npos test must come first: npos + 1 wraps to 0, and a bare "8080" would pass as
            // a port without a host. Port 0 is accepted and lets the system pick a free one.
            auto port = colon == std::string::npos ? std::nullopt : parseInt(v.substr(colon + 1), 0, 65535);
            if (!port || colon == 0) {
                error = a + " wants HOST:PORT, got " + v;
                return std::nullopt;
            }
            std::string host = v.substr(0, colon);
            // Brackets only set an IPv6 address apart from its port; "[::1]" is kept as "::1".
            if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
            if (a == "--listen") {
                o.host = std::move(host);
                o.port = *port;
            } else {
                o.metricsListen.emplace(std::move(host), *port);
            }
        } else if (a == "--log-format") {
            if (!service::parseLogFormat(v, o.logFormat)) {
                error = "--log-format wants text or json, got " + v;
                return std::nullopt;
            }
        } else if (a == "--trusted-front") {
            // The normalised form is what gets stored, not the text typed; an empty result means
            // the text is no address.
            std::string front = service::normalAddress(v);
            if (front.empty()) {
                error = "--trusted-front wants an IP address, got " + v;
                return std::nullopt;
            }
            o.trustedFronts.push_back(std::move(front));
        } else if (a == "--sqlite") {
            o.sqlitePath = v;
        } else if (a == "--postgres") {
            o.postgresConninfo = v;
        } else if (a == "--service-credential-file") {
            o.serviceCredentialFile = v;
        } else if (a == "--zones") {
            o.zonesPath = v;
        } else if (a == "--header-timeout" || a == "--body-timeout") {
            // From one millisecond to one hour; 0 is refused, so it cannot be used to turn a
            // timeout off.
            auto ms = parseInt(v, 1, 3'600'000);
            if (!ms) {
                error = a + " wants milliseconds from 1 to 3600000";
                return std::nullopt;
            }
            (a == "--header-timeout" ? o.headerTimeoutMs : o.bodyTimeoutMs) = *ms;
        } else if (a == "--logins-per-address" || a == "--logins-per-name") {
            // Here 0 is valid and means no limit, unlike the counts below, which start at 1.
            auto n = parseInt(v, 0, 1'000'000);
            if (!n) {
                error = a + " wants a number from 0 to 1000000";
                return std::nullopt;
            }
            (a == "--logins-per-address" ? o.loginsPerMinutePerAddress : o.loginsPerMinutePerName) = *n;
        } else {
            auto n = parseInt(v, 1, a == "--max-connections-per-address" ? 65535 : 4096);
            if (!n) {
                error = a + (a == "--max-connections-per-address" ? " wants a number from 1 to 65535"
                                                                  : " wants a number from 1 to 4096");
                return std::nullopt;
            }
            if (a == "--threads")
                o.threads = *n;
            else if (a == "--store-connections")
                o.storeConnections = *n;
            else if (a == "--io-threads")
                o.ioThreads = *n;
            else
                o.maxConnectionsPerAddress = *n;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. openStore looks
    // at PostgreSQL first, and would otherwise silently ignore the SQLite file. Giving neither is
    // fine.
    if (o.sqlitePath && o.postgresConninfo) {
        error = "choose one store: --sqlite or --postgres";
        return std::nullopt;
    }
    return o;
}

std::string defaultDataDir() {
    // A variable set to an empty string counts as unset and the next one is tried. This one is
    // used as is, while the XDG folder, shared by many programs, gets a subfolder.
    if (const char* dir = std::getenv("SEMAILLES_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/semailles";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/semailles";
    // Without a home the data goes to the working directory, as "./backend.sqlite".
    return ".";
}

} // namespace semailles::backend
