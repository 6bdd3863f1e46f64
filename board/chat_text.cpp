/*
 * Walks UTF-8 text one code point at a time to clean, count and cut chat lines. The three public
 * functions share one decoder, which moves on by at least one byte a call, so their loops also end
 * on malformed input. Cleaning drops a byte that does not decode, while counting and cutting take
 * it as one character and so agree on lengths.
 */
#include "board/chat_text.h"

#include <cstdint>

namespace semailles::board::room {

namespace {

// Decodes the code point at `i` and moves past it; -1 for a byte that starts no valid sequence.
std::int32_t next(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    // `least` is the smallest value that needs this many bytes; anything below it is an overlong
    // form, such as C0 AF for 2F.
    std::int32_t cp = 0, least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Skips only the lead byte, so a good character after a broken sequence survives: in
            // E2 82 41, two bytes are refused and 41 is still read as "A".
            ++i;
            return -1;
        }
        // Each following byte adds six bits: E2 82 AC goes from 2 to 82 to 20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return -1;
    }
    i += extra + 1;
    return cp;
}

bool space(std::int32_t cp) {
    return cp == 0x20 || cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Characters that draw nothing or change how the others are drawn.
bool hidden(std::int32_t cp) {
    // Tab and line feed match here too, so callers must test space() first. The FFFE mask catches
    // the last two values of every plane, such as 1FFFE and 1FFFF.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || cp == 0x34F || cp == 0x61C ||
           cp == 0x115F || cp == 0x1160 || cp == 0x17B4 || cp == 0x17B5 || (cp >= 0x180B && cp <= 0x180F) ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
           cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFFB) || (cp & 0xFFFE) == 0xFFFE ||
           (cp >= 0xE0000 && cp <= 0xE0FFF);
}

void append(std::string& out, std::int32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string cleanChatText(std::string_view utf8) {
    std::string out;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::int32_t cp = next(utf8, i);
        if (cp < 0) continue;
        if (space(cp)) {
            // The space is only noted, and written when a visible character follows; that drops it
            // at both ends and joins runs, even across hidden characters.
            pendingSpace = !out.empty();
            continue;
        }
        if (hidden(cp)) continue;
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        append(out, cp);
    }
    return out;
}

std::size_t chatTextLength(std::string_view utf8) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        next(utf8, i);
        ++chars;
    }
    return chars;
}

std::string cutChatText(std::string_view utf8, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < chars && i < utf8.size(); ++n)
        next(utf8, i);
    return std::string(utf8.substr(0, i));
}

} // namespace semailles::board::room
