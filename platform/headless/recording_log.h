#pragma once

#include "platform/services/log.h"

#include <string>
#include <vector>

namespace semailles::platform {

// Keeps every line so that tests can read what was logged.
class RecordingLog final : public Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void write(LogLevel level, std::string_view line) override { lines.push_back({level, std::string(line)}); }
    bool contains(std::string_view text) const {
        for (const auto& l : lines)
            if (l.text == text) return true;
        return false;
    }
    std::vector<Line> lines;
};

} // namespace semailles::platform
