#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace semailles::progress {

// The saved files' cipher: AES-128-CBC with PKCS#7 padding under the build's key and IV texts, then
// standard Base64 on one line. A built-in key hides the content from a casual look only: anyone with
// the program can read the files. Empty only if the cipher itself fails.
std::string EncryptString(std::string_view clearText);
// nullopt when the text is not Base64 (whitespace is ignored), the padding is wrong or the clear
// bytes are not UTF-8.
std::optional<std::string> DecryptString(std::string_view cipherText);

} // namespace semailles::progress
