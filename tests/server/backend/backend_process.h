#pragma once

#include "test_store.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace semailles::backend::testing {

// semailles-backend as its own process, on a free loopback port.
class BackendProcess {
  public:
    // `storeArgs`: the options that select its store; `logPath`: where its log goes.
    BackendProcess(const std::vector<std::string>& storeArgs, const std::string& logPath) {
        // One test client makes far more creations than the login limits let one address make.
        std::vector<std::string> args = {
            SEMAILLES_BACKEND_EXE,  "--listen", "127.0.0.1:0", "--zones", sourceZonesPath(),
            "--logins-per-address", "0"};
        for (const auto& a : storeArgs)
            args.push_back(a);
        pid_ = fork();
        if (pid_ == 0) {
            int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The port is in the first line the server writes.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const std::string marker = "listening on 127.0.0.1:";
        while (port_ == 0 && std::chrono::steady_clock::now() < until) {
            std::ifstream log(logPath);
            std::string line;
            if (std::getline(log, line) && line.find(marker) != std::string::npos)
                port_ = std::stoi(line.substr(line.find(marker) + marker.size()));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~BackendProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }
    // Returns the exit status, or -1 when it died by a signal.
    int signalAndWait(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace semailles::backend::testing
