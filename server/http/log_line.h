#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace semailles::service {

// How a server writes its log: lines for people, or one JSON object a line for a log collector.
enum class LogFormat { Text, Json };

using LogValue = std::variant<std::string, long long, double>;
using LogFields = std::vector<std::pair<std::string, LogValue>>;

// One log line, without its newline. Text: "MESSAGE key=value...". JSON: {"time": UTC with
// milliseconds, "server", "message", then the fields}. `server` and the field names are the
// program's own; the message and string values are escaped.
std::string logLine(LogFormat format, std::string_view server, std::string_view message, const LogFields& fields = {});

// "text" or "json"; false for anything else.
bool parseLogFormat(std::string_view text, LogFormat& format);

} // namespace semailles::service
