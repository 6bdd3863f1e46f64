#include "server/backend/credentials.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace semailles::backend {
namespace {

constexpr std::string_view kPrefix = "j-";
constexpr std::size_t kRandomBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t size) {
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

} // namespace

IssuedCredential issueCredential() {
    std::array<unsigned char, kRandomBytes> random{};
    randombytes_buf(random.data(), random.size());
    IssuedCredential issued;
    issued.text = std::string(kPrefix) + hex(random.data(), random.size());
    issued.hash = credentialHash(issued.text);
    return issued;
}

std::string credentialHash(std::string_view text) {
    bool wellFormed = text.size() == kPrefix.size() + 2 * kRandomBytes &&
                      text.substr(0, kPrefix.size()) == kPrefix &&
                      std::all_of(text.begin() + kPrefix.size(), text.end(),
                                  [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (!wellFormed) return {};
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return hex(digest.data(), digest.size());
}

} // namespace semailles::backend
