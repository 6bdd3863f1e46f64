#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace semailles::platform {

// A stretch of a label drawn in one weight.
struct TextRun {
    std::string text;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a label at its "<b>" and "</b>" marks; any other '<' is text. Nested marks count, so
// "<b><b>x</b>y</b>" keeps y bold; a stray "</b>" is dropped.
std::vector<TextRun> parseMarkup(std::string_view text);
// The label's characters without the marks.
std::string plainText(std::string_view text);

} // namespace semailles::platform
