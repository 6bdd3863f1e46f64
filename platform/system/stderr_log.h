#pragma once

#include "platform/services/log.h"

namespace semailles::platform {

// Log lines on standard error, below a chosen level hidden.
class StderrLog final : public Log {
public:
    explicit StderrLog(LogLevel minimum = LogLevel::Warning) : minimum_(minimum) {}
    void write(LogLevel level, std::string_view line) override;

private:
    LogLevel minimum_;
};

} // namespace semailles::platform
