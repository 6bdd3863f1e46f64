/*
 * The threads share pending_ and stopping_, both under mutex_. write() adds to the buffer, and
 * drain() swaps it for an empty one and does its slow writing with the mutex released.
 */
#include "server/backend/line_log.h"

#include "server/http/thread_name.h"

#include <unistd.h>

#include <cerrno>

namespace semailles::backend {

// writer_ is declared last, so the mutex, buffer and flag exist before the thread starts.
LineLog::LineLog(int fd)
    : fd_(fd), writer_([this] {
          service::nameThisThread("log");
          drain();
      }) {}

LineLog::~LineLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    added_.notify_one();
    writer_.join();
}

void LineLog::write(std::string_view line) {
    bool wasEmpty;
    {
        std::lock_guard lock(mutex_);
        wasEmpty = pending_.empty();
        pending_.append(line).push_back('\n');
    }
    if (wasEmpty) added_.notify_one();
}

void LineLog::drain() {
    std::string out;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            added_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            // Empty here means stopping_ woke the wait; lines added before the stop are still
            // written first.
            if (pending_.empty()) return;
            out.swap(pending_);
        }
        std::size_t done = 0;
        while (done < out.size()) {
            ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break; // a log that cannot be written is dropped, never waited on
            done += static_cast<std::size_t>(n);
        }
        out.clear();
    }
}

} // namespace semailles::backend
