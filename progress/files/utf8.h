#pragma once

#include <string_view>

namespace semailles::progress {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

} // namespace semailles::progress
