#pragma once

// The saved files' format done a second way, straight from OpenSSL's one-shot calls, to check the game's
// own code against.
#include <openssl/evp.h>

#include <optional>
#include <string>
#include <string_view>

namespace semailles::progress::testing {

inline constexpr std::string_view kKey = SEMAILLES_SAVE_KEY;
inline constexpr std::string_view kIv = SEMAILLES_SAVE_IV;

inline std::optional<std::string> aes(std::string_view input, bool encrypt) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::string out(input.size() + 32, '\0');
    int a = 0, b = 0;
    bool ok = EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr,
                                reinterpret_cast<const unsigned char*>(kKey.data()),
                                reinterpret_cast<const unsigned char*>(kIv.data()), encrypt) == 1 &&
              EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &a,
                               reinterpret_cast<const unsigned char*>(input.data()),
                               static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + a, &b) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok) return std::nullopt;
    out.resize(static_cast<std::size_t>(a + b));
    return out;
}

// Base64 through a BIO chain, without line breaks.
inline std::string toBase64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    EVP_ENCODE_CTX* context = EVP_ENCODE_CTX_new();
    EVP_EncodeInit(context);
    int a = 0, b = 0;
    // EVP_EncodeUpdate wraps lines every 64 characters: encode by blocks and strip the breaks.
    std::string wrapped(bytes.size() * 2 + 66, '\0');
    EVP_EncodeUpdate(context, reinterpret_cast<unsigned char*>(wrapped.data()), &a,
                     reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    EVP_EncodeFinal(context, reinterpret_cast<unsigned char*>(wrapped.data()) + a, &b);
    EVP_ENCODE_CTX_free(context);
    wrapped.resize(static_cast<std::size_t>(a + b));
    out.clear();
    for (char c : wrapped)
        if (c != '\n') out.push_back(c);
    return out;
}

inline std::string fromBase64(std::string_view text) {
    std::string out(text.size(), '\0');
    EVP_ENCODE_CTX* context = EVP_ENCODE_CTX_new();
    EVP_DecodeInit(context);
    int a = 0, b = 0;
    EVP_DecodeUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &a,
                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    EVP_DecodeFinal(context, reinterpret_cast<unsigned char*>(out.data()) + a, &b);
    EVP_ENCODE_CTX_free(context);
    out.resize(static_cast<std::size_t>(a + b));
    return out;
}

// A file's content as the game must write it.
inline std::string fileFor(std::string_view json) {
    return toBase64(*aes(json, true)) + "\n";
}
// The clear text of a file's content; nullopt when it does not decrypt.
inline std::optional<std::string> clearOf(std::string_view content) {
    return aes(fromBase64(content), false);
}

} // namespace semailles::progress::testing
