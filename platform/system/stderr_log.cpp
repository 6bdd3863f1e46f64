/*
 * Drops lines under the minimum level, which relies on LogLevel being declared in rising severity,
 * and prints the rest with a tag.
 */
#include "platform/system/stderr_log.h"

#include <cstdio>

namespace semailles::platform {

void StderrLog::write(LogLevel level, std::string_view line) {
    if (level < minimum_) return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

} // namespace semailles::platform
