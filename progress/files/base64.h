#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace semailles::progress {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding), on one line.
std::string base64Encode(std::string_view bytes);
// Whitespace anywhere is ignored; nullopt for any other character outside the alphabet, a length
// that is not a multiple of four, or padding anywhere but at the end.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace semailles::progress
