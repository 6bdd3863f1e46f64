#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace semailles::backend::testing {

// A form field's value, percent-encoded for a request body.
inline std::string encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace semailles::backend::testing
