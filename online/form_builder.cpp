/*
 * Escapes names and values byte by byte into one growing body, so a "&" or "=" inside a value
 * comes out as %26 or %3D and cannot be taken for a separator.
 */
#include "online/form_builder.h"

namespace semailles::online {

void FormBuilder::append(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char c : text) {
        // Unsigned first: where char is signed, a byte such as 0xC3 would shift to a negative
        // index; here it gives "%C3".
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '*' || b == '-' ||
            b == '.' || b == '_') {
            body_ += c;
        } else if (b == ' ') {
            body_ += '+';
        } else {
            body_ += '%';
            body_ += hex[b >> 4];
            body_ += hex[b & 0x0F];
        }
    }
}

FormBuilder& FormBuilder::add(std::string_view name, std::string_view value) {
    if (!body_.empty()) body_ += '&';
    append(name);
    body_ += '=';
    append(value);
    return *this;
}

FormBuilder& FormBuilder::add(std::string_view name, std::int64_t value) { return add(name, std::to_string(value)); }

} // namespace semailles::online
