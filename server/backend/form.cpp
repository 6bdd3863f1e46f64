/*
 * Turns a URL-encoded form body into name and value pairs, or refuses the whole body with a reason
 * in `error`. The body is split at '&' and '=' before unescaping, so an escaped separator (%26 or
 * %3D) stays part of the data. The checks on UTF-8, NUL bytes and repeated names then run on the
 * decoded text, because escapes can produce any byte.
 */
#include "server/backend/form.h"

namespace semailles::backend {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be present: "%41" has i + 2 = 2 below its size 3 and gives 4 * 16 +
            // 1 = 65, 'A', while "%4" is refused.
            if (i + 2 >= in.size()) return std::nullopt;
            int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the text, so the loop below can read without
        // further checks.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 that a two-byte form must reach, and are
        // refused.
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::optional<Form> Form::decode(std::string_view body, std::string& error) {
    Form form;
    std::size_t start = 0;
    // The last pair leaves start at size + 1, which ends the loop. An empty body gives one empty
    // pair, skipped below, and so an empty form.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        // Without '=' the whole pair is the name and the value is empty; with several, only the
        // first one separates.
        auto name = unescape(pair.substr(0, eq));
        auto value = unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!name || !value) {
            error = "malformed percent escape";
            return std::nullopt;
        }
        if (!isValidUtf8(*name) || !isValidUtf8(*value)) {
            error = "form is not UTF-8 text";
            return std::nullopt;
        }
        if (name->find('\0') != std::string::npos || value->find('\0') != std::string::npos) {
            error = "form holds a NUL byte";
            return std::nullopt;
        }
        // Names are compared once decoded, so "a=1&%61=2" counts as a repeat.
        if (form.find(*name)) {
            error = "field given twice";
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

// The pointer refers to the form's own storage, so it must not outlive the form; null means the
// field was not sent, unlike an empty value.
const std::string* Form::find(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (n == name) return &v;
    return nullptr;
}

} // namespace semailles::backend
