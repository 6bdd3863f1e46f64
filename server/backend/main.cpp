#include "semailles/version.h"
#include "server/backend/http_server.h"
#include "server/backend/line_log.h"
#include "server/backend/options.h"
#include "server/metrics/endpoint.h"
#include "server/backend/passwords.h"
#include "server/backend/postgres_store.h"
#include "server/backend/protocol.h"
#include "server/backend/sqlite_store.h"
#include "server/backend/zones.h"
#include "server/http/open_files.h"
#include "server/http/secret_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace semailles::backend;

namespace {

// Installed next to the program first, then where the build was told it would be installed,
// then the source tree's copy for a program run from its build folder.
std::string defaultZonesPath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> candidates;
    if (!ec) candidates.push_back(exe.parent_path().parent_path() / "share/semailles/zones.json");
    candidates.push_back(SEMAILLES_INSTALLED_ZONES);
    candidates.push_back(SEMAILLES_SOURCE_ZONES);
    for (const auto& c : candidates)
        if (fs::exists(c, ec)) return c.string();
    return candidates.back().string();
}

std::string utcNowText() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::unique_ptr<Store> openStore(const Options& o) {
    if (o.postgresConninfo)
        return openPostgresStore(*o.postgresConninfo, o.storeConnections.value_or(o.threads));
    std::string path = o.sqlitePath.value_or(defaultDataDir() + "/backend.sqlite");
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent)) {
        fs::create_directories(parent);
        fs::permissions(parent, fs::perms::owner_all);
    }
    // The store holds password hashes: readable by its owner only. SQLite gives its journal files
    // the permissions of the database file.
    if (!fs::exists(path)) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) ::close(fd);
    }
    // One node serves a SQLite file: its zone board, caches and limits are its own. The lock (apart
    // from SQLite's own) is held until the process ends, however it ends.
    int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (held < 0 || ::flock(held, LOCK_EX | LOCK_NB) != 0)
        throw StoreError("another backend serves " + path + " (one node a SQLite store; several nodes share PostgreSQL)");
    return openSqliteStore(path);
}

// Serves until a stop signal; false when the address cannot be listened on. Returns once every
// request taken has been answered and logged.
bool serve(const Options& options, const HttpSettings& settings, Protocol& protocol, Store& store,
           LineLog& log, const sigset_t& stopSignals) {
    semailles::metrics::Registry registry;
    HttpServer server(protocol, store, settings, registry, [&log](std::string_view line) { log.write(line); });
    auto say = [&](const std::string& message) {
        log.write(semailles::service::logLine(options.logFormat, "semailles-backend", message));
    };
    if (!server.bind(options.host, options.port)) {
        std::cerr << "semailles-backend: cannot listen on " << options.host << ":" << options.port << "\n";
        return false;
    }
    semailles::metrics::Endpoint metricsEndpoint(registry);
    if (options.metricsListen) {
        const auto& [host, port] = *options.metricsListen;
        if (!metricsEndpoint.start(host, port)) {
            std::cerr << "semailles-backend: cannot serve metrics on " << host << ":" << port << "\n";
            return false;
        }
        say("semailles-backend metrics on " + host + ":" + std::to_string(metricsEndpoint.port()));
    }
    say("semailles-backend listening on " + options.host + ":" + std::to_string(server.port()) + " (" +
              (options.postgresConninfo ? "postgres" : "sqlite") + " store)");
    if (!settings.serviceCredential)
        say("booking of refereed matches is off: no --service-credential-file, every room report is refused");
    // A connection a file: take every file the system allows this process, before it accepts any.
    log.write(semailles::service::raiseOpenFileLimit());

    std::atomic<bool> served{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that comes before the server has started listening must not be lost.
        while (!served) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    server.run();
    served = true;
    // run() also returns when listening fails: wake the stopper so that it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "semailles-backend: " << error << "\n" << usage();
        return 2;
    }
    if (options->version) {
        std::cout << "semailles-backend " << semailles::version << "\n";
        return 0;
    }
    if (options->help) {
        std::cout << usage();
        return 0;
    }

    // The signals are taken by one thread with sigwait, so stopping is ordinary code, not a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::string zonesPath = options->zonesPath.value_or(defaultZonesPath());
    auto zones = loadZoneMap(zonesPath, error);
    if (!zones) {
        std::cerr << "semailles-backend: " << error << "\n";
        return 1;
    }

    std::unique_ptr<Store> store;
    try {
        store = openStore(*options);
        store->initZones(*zones);
    } catch (const std::exception& e) {
        std::cerr << "semailles-backend: " << e.what() << "\n";
        return 1;
    }

    // At most one hash per processor and eight in all: 19 MiB each, so at most 152 MiB are hashed at
    // once; Argon2id is bound by memory bandwidth, and past that more only wait longer. Each of the
    // hashing threads (twice as many, below) keeps its last block in its own malloc arena for the
    // next hash, so once a burst has passed the process holds up to 2 x 8 x 19 = 304 MiB for them.
    int hashers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    Passwords passwords(hashers);
    std::unique_ptr<Protocol> protocol;
    try {
        protocol = std::make_unique<Protocol>(
            *store, *zones, passwords, utcNowText,
            LoginLimits{options->loginsPerMinutePerAddress, options->loginsPerMinutePerName});
        protocol->keyStoredNames();
    } catch (const std::exception& e) {
        std::cerr << "semailles-backend: " << e.what() << "\n";
        return 1;
    }
    HttpSettings settings;
    if (options->serviceCredentialFile) {
        settings.serviceCredential = semailles::service::readSecretFile(*options->serviceCredentialFile, error);
        if (!settings.serviceCredential) {
            std::cerr << "semailles-backend: " << error << "\n";
            return 1;
        }
    }
    settings.workers = options->threads;
    settings.logFormat = options->logFormat;
    // Twice as many threads as hashes at once: a login also writes its credential, and while one
    // thread waits for that write to reach the disk another can hash.
    settings.hashWorkers = 2 * hashers;
    // Framing requests is light work: a few threads keep up with many connections, and leave the
    // processors to the store workers.
    settings.limits.ioThreads = options->ioThreads.value_or(
        static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u)));
    settings.limits.headerTimeout = std::chrono::milliseconds(options->headerTimeoutMs);
    settings.limits.bodyTimeout = std::chrono::milliseconds(options->bodyTimeoutMs);
    settings.limits.maxConnectionsPerAddress = options->maxConnectionsPerAddress;
    settings.limits.trustedFronts = options->trustedFronts;
    // Every line goes through the log's thread, so that lines never interleave.
    LineLog log(STDERR_FILENO);
    if (!serve(*options, settings, *protocol, *store, log, stopSignals)) return 1;
    log.write(semailles::service::logLine(options->logFormat, "semailles-backend", "semailles-backend stopped"));
    return 0;
}
