#pragma once

#include <optional>
#include <string>

namespace semailles::service {

// The secret two servers share to prove one to the other, read from a file only its owner may read
// (a command-line value would show in the process list). Trailing whitespace is dropped. nullopt,
// with the reason in `error`, when the file cannot be read, is readable by others, or holds fewer
// than 32 bytes.
std::optional<std::string> readSecretFile(const std::string& path, std::string& error);

} // namespace semailles::service
