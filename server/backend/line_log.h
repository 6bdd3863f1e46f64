#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace semailles::backend {

// Request log lines to a file descriptor, written by a thread of its own: a worker only appends
// to a buffer, and a slow disk or terminal never holds up a request. Whatever piled up while the
// last write ran goes out in the next single write, so lines come out at once when the server is
// quiet and in large writes when it is busy. Everything is written before the destructor returns.
class LineLog {
  public:
    explicit LineLog(int fd);
    ~LineLog();
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    void write(std::string_view line);

  private:
    void drain();

    int fd_;
    std::mutex mutex_;
    std::condition_variable added_;
    std::string pending_;
    bool stopping_ = false;
    std::thread writer_;
};

} // namespace semailles::backend
