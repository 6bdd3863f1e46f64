/*
 * Turns clear text into one line of Base64 and back through OpenSSL's EVP interface. Both
 * directions share one routine with a direction flag, so cipher, key and padding cannot drift
 * apart between writing and reading. Decryption tests the Base64, the size, the padding and then
 * the UTF-8, and stops at the first failure.
 */
#include "progress/files/save_cipher.h"

#include "progress/files/base64.h"
#include "progress/files/utf8.h"

#include <openssl/evp.h>

#include <memory>

namespace semailles::progress {
namespace {

// The build settings SEMAILLES_SAVE_KEY and SEMAILLES_SAVE_IV: 16 characters each.
constexpr std::string_view kKey = SEMAILLES_SAVE_KEY;
constexpr std::string_view kIv = SEMAILLES_SAVE_IV;
// OpenSSL gets bare pointers and reads 16 bytes from each, so a shorter setting has to stop the
// build.
static_assert(kKey.size() == 16 && kIv.size() == 16, "the save key and IV are 16 bytes each");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> run(std::string_view input, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* key = reinterpret_cast<const unsigned char*>(kKey.data());
    const auto* iv = reinterpret_cast<const unsigned char*>(kIv.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes: 5 become 16, and 16 become 32.
    std::string out(input.size() + 16, '\0');
    int length = 0, last = 0;
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(context.get(), buffer, &length, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // The final step writes after the first length bytes; when decrypting, wrong padding shows up
    // here.
    if (EVP_CipherFinal_ex(context.get(), buffer + length, &last) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(length + last));
    return out;
}

} // namespace

std::string EncryptString(std::string_view clearText) {
    return base64Encode(run(clearText, true).value_or(""));
}

std::optional<std::string> DecryptString(std::string_view cipherText) {
    auto bytes = base64Decode(cipherText);
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
    auto clear = run(*bytes, false);
    if (!clear || !isValidUtf8(*clear)) return std::nullopt;
    return clear;
}

} // namespace semailles::progress
