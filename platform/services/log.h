#pragma once

#include <string_view>

namespace semailles::platform {

enum class LogLevel { Info, Warning, Error };

// Developer log lines. Never part of the behaviour, never a secret.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
};

} // namespace semailles::platform
