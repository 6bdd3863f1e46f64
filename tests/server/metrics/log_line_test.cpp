// The log lines an operator's collector reads: the text lines as they always were, and under
// --log-format json one object a line that a JSON parser takes whatever the message holds.
#include "server/http/log_line.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace semailles::service {
namespace {

TEST(LogLine, TextLinesKeepTheirShape) {
    // Fields follow the message in the order given. Fractions are rounded to three decimals, so
    // 1.23456 becomes 1.235, and the server name does not appear in text lines.
    EXPECT_EQ(logLine(LogFormat::Text, "semailles-backend", "POST login",
                      {{"status", 200LL}, {"duration_ms", 1.23456}}),
              "POST login status=200 duration_ms=1.235");
    // Without fields the message stands alone, with no trailing space.
    EXPECT_EQ(logLine(LogFormat::Text, "semailles-rooms", "draining 3 connections"), "draining 3 connections");
}

TEST(LogLine, JsonLinesAreOneParseableObject) {
    // Holds characters that JSON requires to be escaped, plus one outside ASCII. The space after
    // \x07 ends the hexadecimal escape.
    const std::string awkward = "quote \" backslash \\ newline \n tab \t bell \x07 é";
    std::string line = logLine(LogFormat::Json, "semailles-rooms", awkward,
                               {{"operation", std::string("login")}, {"status", 429LL}, {"duration_ms", 0.5}});
    // Collectors split on line ends, so a raw newline in the message would cut the object in two.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["server"], "semailles-rooms");
    EXPECT_EQ(j["message"], awkward);
    EXPECT_EQ(j["operation"], "login");
    EXPECT_EQ(j["status"], 429);
    EXPECT_DOUBLE_EQ(j["duration_ms"].get<double>(), 0.5);
    const std::string time = j["time"];
    // 10 characters of date, the T, 12 of time with milliseconds and the Z make 24.
    ASSERT_EQ(time.size(), 24u) << time; // 2027-01-04T10:05:57.123Z
    EXPECT_EQ(time.back(), 'Z');
}

TEST(LogLine, TheFormatIsNamedTextOrJson) {
    struct Case {
        const char* text;
        bool accepted;
        LogFormat format;
    };
    for (const auto& c : {Case{"text", true, LogFormat::Text}, Case{"json", true, LogFormat::Json},
                          Case{"JSON", false, LogFormat::Text}, Case{"", false, LogFormat::Text}}) {
        LogFormat format = LogFormat::Text;
        EXPECT_EQ(parseLogFormat(c.text, format), c.accepted) << c.text;
        // Refused names must leave the format at Text, the value it started with.
        EXPECT_EQ(format, c.format) << c.text;
    }
}

} // namespace
} // namespace semailles::service
