/*
 * Issues and checks the secret tokens that prove games names, and works out which account each
 * older stored name stands for. A token leaves here in plain text once, from newGamesToken; checks
 * hash the token given and compare it with the hash the store holds. The two proofs differ in the
 * store lookup they use, by games name or by account name, and share the comparison.
 */
#include "server/backend/games_identity.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace semailles::backend {
namespace {

std::string hex(const unsigned char* bytes, std::size_t size) {
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

} // namespace

std::string newGamesToken() {
    // sodium_init may be called again at no harm: it returns 1 when already started, and a
    // negative value only on failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return hex(bytes.data(), bytes.size());
}

std::string hashGamesToken(std::string_view token) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    // The token is random and long, so a fast hash is as good as a slow one here.
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return hex(digest.data(), digest.size());
}

namespace {

bool sameTokenHash(const std::optional<std::string>& stored, std::string_view token) {
    // An unclaimed name has no stored hash, and a caller may pass an empty token for a missing
    // one: neither proves anything.
    if (!stored || token.empty()) return false;
    std::string given = hashGamesToken(token);
    // Sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // sides. It takes the same time wherever the hashes differ.
    return given.size() == stored->size() && sodium_memcmp(given.data(), stored->data(), given.size()) == 0;
}

} // namespace

bool provesGamesName(Store& store, std::string_view name, std::string_view token) {
    return sameTokenHash(store.gamesTokenHash(name), token);
}

bool provesGamesAccount(Store& store, std::string_view accountName, std::string_view token) {
    return !accountName.empty() && sameTokenHash(store.gamesAccountTokenHash(accountName), token);
}

std::vector<GamesNameKeys>
keysOfStoredGamesNames(const std::vector<std::string>& names, const PlayerNames& normaliser,
                       const std::function<bool(std::string_view)>& accountExists) {
    std::vector<GamesNameKeys> keys;
    std::vector<GamesNameKeys> lookalikes;
    for (const std::string& stored : names) {
        auto name = normaliser.normalise(stored);
        if (!name) continue; // nothing usable: stands for no account
        if (name->text == stored)
            keys.push_back({stored, name->lookalikeKey, stored});
        else
            lookalikes.push_back({stored, name->lookalikeKey, accountExists(stored) ? stored : name->text});
    }
    // Both groups keep their claim order. If a name not in normal form was claimed first and its
    // normal form second, the second still comes out ahead.
    keys.insert(keys.end(), lookalikes.begin(), lookalikes.end());
    return keys;
}

} // namespace semailles::backend
