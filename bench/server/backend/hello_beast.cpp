// Answers "True" to every request, straight from the I/O threads of the backend's HTTP stack.
//   bench_hello_beast PORT IO_THREADS
#include "server/http/http_service.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

// The signals are blocked before any thread exists because new threads inherit the mask. A thread
// with SIGTERM unblocked could take its default action and end the process before sigwait saw it.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench_hello_beast PORT IO_THREADS\n";
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    semailles::service::Limits limits;
    limits.ioThreads = std::atoi(argv[2]);
    semailles::service::HttpService service(
        limits,
        [](semailles::service::Request, semailles::service::Respond respond) {
            respond({200, "text/plain; charset=utf-8", "True", {}});
        },
        [](std::string_view, int) {});
    if (!service.bind("127.0.0.1", std::atoi(argv[1]))) return 1;
    std::clog << "hello listening on 127.0.0.1:" << service.port() << std::endl;
    // run() keeps the main thread busy, so this thread waits for the signal and calls stop(). main
    // joins it only after run() has returned.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.stop();
    });
    service.run();
    stopper.join();
}
