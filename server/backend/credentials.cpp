/*
 * Makes random secrets with libsodium and turns them into the hashes that get stored. A fresh
 * secret goes through the same hash function as a text sent back later, so the two hashes agree
 * when the texts do. Texts are checked for their exact form before hashing, except in
 * storedPushToken, which takes any non-empty token.
 */
#include "server/backend/credentials.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace semailles::backend {
namespace {

constexpr std::string_view kCredentialPrefix = "j-";
constexpr std::string_view kPushIdPrefix = "p-";
constexpr std::string_view kPushTokenPrefix = "t-";
constexpr std::string_view kStoredPushTokenPrefix = "h:";

std::string hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing zero byte, so the buffer has one character more than
    // the digits, dropped again below.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

// The prefix and `bytes` (at most 32) random bytes in lower-case hex.
std::string randomSecret(std::string_view prefix, std::size_t bytes) {
    std::array<unsigned char, 32> random{};
    randombytes_buf(random.data(), bytes);
    return std::string(prefix) + hex(random.data(), bytes);
}

// The prefix and `bytes` bytes in lower-case hex, as randomSecret writes them.
bool hasRandomForm(std::string_view prefix, std::size_t bytes, std::string_view text) {
    // For a push id this means 2 + 2 * 16 = 34 characters. The size is tested first, so the step
    // past the prefix below stays inside the text. Upper-case digits are refused.
    return text.size() == prefix.size() + 2 * bytes && text.substr(0, prefix.size()) == prefix &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The BLAKE2b hash of a secret of the form randomSecret(prefix, 32) makes; empty for any other text.
std::string secretHash(std::string_view prefix, std::string_view text) {
    if (!hasRandomForm(prefix, 32, text)) return {};
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    // The prefix is hashed along with the digits, so the same digits under another prefix give
    // another hash.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return hex(digest.data(), digest.size());
}

} // namespace

IssuedCredential issueCredential() {
    IssuedCredential issued;
    issued.text = randomSecret(kCredentialPrefix, 32);
    issued.hash = credentialHash(issued.text);
    return issued;
}

std::string credentialHash(std::string_view text) {
    return secretHash(kCredentialPrefix, text);
}

IssuedPushIds issuePushIds() {
    IssuedPushIds issued;
    issued.idonesignal = randomSecret(kPushIdPrefix, 16);
    issued.pushtoken = randomSecret(kPushTokenPrefix, 32);
    issued.tokenHash = pushTokenHash(issued.pushtoken);
    return issued;
}

bool isPushId(std::string_view text) {
    return hasRandomForm(kPushIdPrefix, 16, text);
}

std::string pushTokenHash(std::string_view text) {
    return secretHash(kPushTokenPrefix, text);
}

std::string storedPushToken(std::string_view token) {
    // Without this, no token at all would be stored as the hash of an empty text and look like a
    // real one.
    if (token.empty()) return {};
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    // For a token from issuePushIds() this is "h:" followed by the same digits as its tokenHash.
    return std::string(kStoredPushTokenPrefix) + hex(digest.data(), digest.size());
}

} // namespace semailles::backend
