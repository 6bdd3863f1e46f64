/*
 * Runs the room server as a process: it turns the command line into options, reads the service
 * secret, prepares signals and the open-file limit, starts the server and the optional metrics
 * endpoint, then blocks until the server has stopped. A wrong command line ends with 2 and a
 * failed start with 1, both before the port is announced on standard output. A separate thread
 * turns SIGTERM or SIGINT into a drain while the main thread waits.
 */
#include "semailles/version.h"
#include "server/http/open_files.h"
#include "server/http/secret_file.h"
#include "server/metrics/endpoint.h"
#include "server/rooms/options.h"
#include "server/rooms/room_server.h"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

using namespace semailles::rooms;

int main(int argc, char** argv) {
    std::string error;
    auto options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "semailles-rooms: " << error << "\n" << serverUsage();
        return 2;
    }
    if (options->help) {
        std::cout << serverUsage();
        return 0;
    }
    if (options->version) {
        std::cout << "semailles-rooms " << semailles::version << "\n";
        return 0;
    }

    // The clash of options is found before the file is read, so it counts as a usage error (2),
    // while a secret that cannot be read is a failed start (1).
    if (options->serviceCredentialFile) {
        if (options->trustUserIds) {
            std::cerr << "semailles-rooms: --trust-user-ids proves nobody: no match can be reported with it\n";
            return 2;
        }
        options->serviceCredential = semailles::service::readSecretFile(*options->serviceCredentialFile, error);
        if (!options->serviceCredential) {
            std::cerr << "semailles-rooms: " << error << "\n";
            return 1;
        }
    }

    // The signals are taken by one thread with sigwait, so draining is ordinary code, not a handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // New threads inherit the signal mask, so the block comes before the server is created. In a
    // thread without it, either signal could take its default action and end the process with no
    // drain.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // A socket a player: take every file the system allows this process.
    std::string openFiles = semailles::service::raiseOpenFileLimit();

    LineLog log(std::cerr, options->logFormat);
    log.line(openFiles);
    // Locals are destroyed in reverse order, so the log and the registry outlive the server and
    // the endpoint that are given them.
    semailles::metrics::Registry registry;
    RoomServer server(*options, log, registry);
    try {
        server.start();
    } catch (const std::exception& e) {
        std::cerr << "semailles-rooms: cannot start: " << e.what() << "\n";
        return 1;
    }
    semailles::metrics::Endpoint metricsEndpoint(registry);
    if (options->metricsListen) {
        const auto& [host, port] = *options->metricsListen;
        if (!metricsEndpoint.start(host, port)) {
            std::cerr << "semailles-rooms: cannot serve metrics on " << host << ":" << port << "\n";
            return 1;
        }
        log.line("metrics on " + host + ":" + std::to_string(metricsEndpoint.port()));
    }
    // Scripts and tests read the port from this line when they asked for any free one.
    std::cout << "listening on " << options->host << ":" << server.port() << std::endl;
    log.line(std::string("serving on port ") + std::to_string(server.port()) +
             (options->redisUrl ? " with the directory at " + *options->redisUrl : " alone"));
    if (options->trustUserIds)
        log.line("warning: --trust-user-ids: user ids are taken on trust, anyone may connect as anyone");
    else
        log.line("user ids are proven by the backend at " + options->backendUrl);
    if (options->serviceCredential)
        log.line("the results of refereed matches are reported to the backend");
    else
        log.line("warning: no --service-credential-file: the results of refereed matches are not reported, "
                 "no online or zone match is booked");

    std::thread signalWaiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        log.line(received == SIGTERM ? "SIGTERM: draining" : "SIGINT: draining");
        server.drain();
    });
    server.wait();
    // The server stopped by itself only through a signal; wake the waiter if it did not.
    if (signalWaiter.joinable()) {
        // SIGTERM is blocked in the waiter too, so this ends its sigwait, or stays pending if it
        // is already draining. The join must come before main returns, since the waiter uses `log`
        // and `server` by reference.
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
        signalWaiter.join();
    }
    log.line("stopped");
    return 0;
}
