#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace semailles::backend {

// Credentials the store confirmed, in memory (credential hash to account name), so that most
// operations prove their sender without a store read. A credential the store refused is never
// kept. An account's entries are forgotten whenever it is given a new credential, as its oldest
// may lapse then; a lookup that raced with that is not kept. A node that shares its store with
// others keeps each entry for a lease only, since a credential may lapse through another node:
// past it the store is asked again. Bounded: when full, it starts over.
class CredentialCache {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // A lease of zero: kept until forgotten.
    explicit CredentialCache(Clock::duration lease = Clock::duration::zero(), std::size_t capacity = 65'536,
                             Now now = Clock::now)
        : lease_(lease), capacity_(capacity), now_(std::move(now)) {}

    std::optional<std::string> owner(std::string_view credentialHash) const;
    // Read before asking the store, handed back to remember().
    std::uint64_t generation() const;
    void remember(const std::string& credentialHash, const std::string& pseudo,
                  std::uint64_t generationBefore);
    void forget(const std::string& pseudo);

  private:
    struct Entry {
        std::string pseudo;
        Clock::time_point confirmed;
    };
    const Clock::duration lease_;
    const std::size_t capacity_;
    Now now_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> owners_;                  // credential hash -> name
    std::unordered_map<std::string, std::vector<std::string>> held_; // name -> its credential hashes
    std::uint64_t generation_ = 0;
};

} // namespace semailles::backend
