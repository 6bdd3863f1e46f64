#pragma once

#include "server/http/log_line.h"

#include <iostream>
#include <mutex>
#include <string>
#include <string_view>

namespace semailles::rooms {

// One whole line at a time from any thread, for people or one JSON object a line.
class LineLog {
public:
    explicit LineLog(std::ostream& out, service::LogFormat format = service::LogFormat::Text)
        : out_(out), format_(format) {}
    void line(std::string_view text) {
        std::string formatted = format_ == service::LogFormat::Text
                                    ? "semailles-rooms: " + std::string(text)
                                    : service::logLine(format_, "semailles-rooms", text);
        std::lock_guard lock(mutex_);
        out_ << formatted << '\n' << std::flush;
    }

private:
    std::ostream& out_;
    const service::LogFormat format_;
    std::mutex mutex_;
};

} // namespace semailles::rooms
