#include "server/backend/options.h"

#include <charconv>
#include <cstdlib>

namespace semailles::backend {
namespace {

std::optional<int> parseInt(const std::string& text, int min, int max) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

} // namespace

std::string usage() {
    return "usage: semailles-backend [options]\n"
           "  --listen HOST:PORT     address to serve on (default 127.0.0.1:8080)\n"
           "  --sqlite FILE          SQLite store (default: backend.sqlite in the user data folder)\n"
           "  --postgres CONNINFO    PostgreSQL store, a libpq connection string\n"
           "  --zones FILE           the map's zones (default: the installed zones.json)\n"
           "  --threads N            HTTP workers, one per open connection (default 128)\n"
           "  --store-connections N  PostgreSQL connections (default 16)\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "The user data folder is $SEMAILLES_DATA_DIR, else $XDG_DATA_HOME/semailles,\n"
           "else ~/.local/share/semailles. SIGTERM or SIGINT stops the server.\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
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
        if (a != "--listen" && a != "--sqlite" && a != "--postgres" && a != "--zones" && a != "--threads" &&
            a != "--store-connections") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--listen") {
            auto colon = v.rfind(':');
            auto port = colon == std::string::npos ? std::nullopt : parseInt(v.substr(colon + 1), 0, 65535);
            if (!port || colon == 0) {
                error = "--listen wants HOST:PORT, got " + v;
                return std::nullopt;
            }
            o.host = v.substr(0, colon);
            if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']') o.host = o.host.substr(1, o.host.size() - 2);
            o.port = *port;
        } else if (a == "--sqlite") {
            o.sqlitePath = v;
        } else if (a == "--postgres") {
            o.postgresConninfo = v;
        } else if (a == "--zones") {
            o.zonesPath = v;
        } else {
            auto n = parseInt(v, 1, 4096);
            if (!n) {
                error = a + " wants a number from 1 to 4096";
                return std::nullopt;
            }
            (a == "--threads" ? o.threads : o.storeConnections) = *n;
        }
    }
    if (o.sqlitePath && o.postgresConninfo) {
        error = "choose one store: --sqlite or --postgres";
        return std::nullopt;
    }
    return o;
}

std::string defaultDataDir() {
    if (const char* dir = std::getenv("SEMAILLES_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/semailles";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/semailles";
    return ".";
}

} // namespace semailles::backend
