/*
 * Converts to and from Base64 with OpenSSL's block functions, which work on whole groups of four
 * characters; the decoder does its own checks around them.
 */
#include "progress/files/base64.h"

#include <openssl/evp.h>

#include <cctype>

namespace semailles::progress {

std::string base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8. The
    // closing NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact.push_back(c);
    if (compact.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock accepts "=" in the middle and keeps the padding's zero bytes: check the text here.
    const std::size_t padding = compact.ends_with("==") ? 2 : compact.ends_with("=") ? 1 : 0;
    for (std::size_t i = 0; i < compact.size() - padding; ++i) {
        const unsigned char c = static_cast<unsigned char>(compact[i]);
        if (!std::isalnum(c) && c != '+' && c != '/') return std::nullopt;
    }
    std::string out(compact.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (written < 0) return std::nullopt;
    // Each "=" stands for one zero byte to drop: "TQ==" decodes to 3 bytes, of which 1 is kept.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

} // namespace semailles::progress
