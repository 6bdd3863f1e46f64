/*
 * Builds one log line from a message and its fields, either as plain text or as a JSON object
 * stamped with the UTC time and the server's name. The line is returned without a line end, and
 * writing it out is left to the caller.
 */
#include "server/http/log_line.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace semailles::service {

namespace {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// The caller must have ruled out a string first: std::get throws on anything but a double here.
// 1.5 is written as 1.500.
std::string number(const LogValue& value) {
    char text[32];
    if (const auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
    std::snprintf(text, sizeof text, "%.3f", std::get<double>(value));
    return text;
}

std::string utcNow() {
    // Seconds and milliseconds come from the same reading, so they cannot disagree: 1,234 ms after
    // the epoch gives 1970-01-01T00:00:01.234Z.
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(ms));
    return std::string(text) + millis;
}

} // namespace

std::string logLine(LogFormat format, std::string_view server, std::string_view message, const LogFields& fields) {
    std::string out;
    if (format == LogFormat::Text) {
        // Text lines carry neither time nor server: "started" with port 80 gives "started
        // port=80".
        out = message;
        for (const auto& [key, value] : fields) {
            out += ' ' + key + '=';
            if (const auto* s = std::get_if<std::string>(&value))
                out += *s;
            else
                out += number(value);
        }
        return out;
    }
    out = "{\"time\":\"" + utcNow() + "\",\"server\":";
    appendJsonString(out, server);
    out += ",\"message\":";
    appendJsonString(out, message);
    for (const auto& [key, value] : fields) {
        out += ',';
        appendJsonString(out, key);
        out += ':';
        if (const auto* s = std::get_if<std::string>(&value))
            appendJsonString(out, *s);
        else
            out += number(value);
    }
    out += '}';
    return out;
}

bool parseLogFormat(std::string_view text, LogFormat& format) {
    // Matched exactly, so "JSON" is rejected; on false, format keeps the value the caller gave it.
    if (text == "text") format = LogFormat::Text;
    else if (text == "json") format = LogFormat::Json;
    else return false;
    return true;
}

} // namespace semailles::service
