#include "server/backend/passwords.h"

#include <argon2.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

namespace semailles::backend {
namespace {

constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kMemoryKiB = 19 * 1024;
constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// What every hash made with the parameters above begins with.
constexpr std::string_view kCurrentPrefix = "$argon2id$v=19$m=19456,t=2,p=1$";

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

// libargon2 rather than libsodium's Argon2: it takes its memory from malloc, which keeps a freed
// block for the next hash, where libsodium maps and unmaps it for each one; in one process those
// page faults serialise the hashing threads.
std::optional<std::string> Passwords::hash(std::string_view password) {
    std::array<unsigned char, kSaltBytes> salt{};
    randombytes_buf(salt.data(), salt.size());
    std::string encoded(argon2_encodedlen(kPasses, kMemoryKiB, kLanes, kSaltBytes, kHashBytes, Argon2_id), '\0');
    Pass pass(*this);
    if (argon2id_hash_encoded(kPasses, kMemoryKiB, kLanes, password.data(), password.size(), salt.data(), salt.size(),
                              kHashBytes, encoded.data(), encoded.size()) != ARGON2_OK)
        return std::nullopt;
    encoded.resize(encoded.find('\0'));
    return encoded;
}

// Also verifies the hashes of libsodium's crypto_pwhash_str: the same encoding.
bool Passwords::verify(const std::string& storedHash, std::string_view password) {
    Pass pass(*this);
    return argon2id_verify(storedHash.c_str(), password.data(), password.size()) == ARGON2_OK;
}

bool Passwords::needsRehash(const std::string& storedHash) {
    return storedHash.compare(0, kCurrentPrefix.size(), kCurrentPrefix) != 0;
}

} // namespace semailles::backend
