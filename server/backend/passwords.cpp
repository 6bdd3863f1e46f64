#include "server/backend/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace semailles::backend {
namespace {

constexpr unsigned long long kPasses = 2;
constexpr std::size_t kMemoryBytes = 19u * 1024 * 1024;

} // namespace

class Passwords::Pass {
public:
    explicit Pass(Passwords& p) : p_(p) {
        std::unique_lock lock(p_.mutex_);
        p_.freed_.wait(lock, [&] { return p_.available_ > 0; });
        --p_.available_;
    }
    ~Pass() {
        {
            std::lock_guard lock(p_.mutex_);
            ++p_.available_;
        }
        p_.freed_.notify_one();
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

private:
    Passwords& p_;
};

Passwords::Passwords(int parallelHashes) : available_(parallelHashes > 0 ? parallelHashes : 1) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::optional<std::string> Passwords::hash(std::string_view password) {
    Pass pass(*this);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPasses, kMemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool Passwords::verify(const std::string& storedHash, std::string_view password) {
    Pass pass(*this);
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

bool Passwords::needsRehash(const std::string& storedHash) {
    return crypto_pwhash_str_needs_rehash(storedHash.c_str(), kPasses, kMemoryBytes) != 0;
}

} // namespace semailles::backend
