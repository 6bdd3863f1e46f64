#pragma once

#include <iostream>
#include <mutex>
#include <string_view>

namespace semailles::rooms {

// One whole line at a time from any thread.
class LineLog {
public:
    explicit LineLog(std::ostream& out) : out_(out) {}
    void line(std::string_view text) {
        std::lock_guard lock(mutex_);
        out_ << "semailles-rooms: " << text << '\n' << std::flush;
    }

private:
    std::ostream& out_;
    std::mutex mutex_;
};

} // namespace semailles::rooms
