#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace semailles::rooms_test {

// A program run by a test, its standard output read line by line. Killed when dropped.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output, without the newline; nullopt at the deadline or its end.
    std::optional<std::string> readLine(std::chrono::milliseconds deadline);
    void signal(int number);
    // Its exit status (or 128 + signal); nullopt when it is still running at the deadline.
    std::optional<int> wait(std::chrono::milliseconds deadline);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
    std::optional<int> status_;
};

} // namespace semailles::rooms_test
