/*
 * Answers lookups from one map, credential hash to account name, while a second map lists each
 * account's hashes so that forgetting an account needs no scan of the first. After a miss, a
 * caller asks the store between generation() and remember().
 */
#include "server/backend/credential_cache.h"

#include <mutex>

namespace semailles::backend {

std::optional<std::string> CredentialCache::owner(std::string_view credentialHash) const {
    std::shared_lock lock(mutex_);
    auto found = owners_.find(std::string(credentialHash));
    if (found == owners_.end()) return std::nullopt;
    // An expired entry counts as a miss but stays in place, as a shared lock allows no change;
    // remember() later renews its time.
    if (lease_ > Clock::duration::zero() && now_() - found->second.confirmed >= lease_) return std::nullopt;
    return found->second.pseudo;
}

std::uint64_t CredentialCache::generation() const {
    std::shared_lock lock(mutex_);
    return generation_;
}

void CredentialCache::remember(const std::string& credentialHash, const std::string& pseudo,
                               std::uint64_t generationBefore) {
    std::unique_lock lock(mutex_);
    if (generation_ != generationBefore) return; // some account's credentials changed meanwhile
    if (owners_.size() >= capacity_) {
        owners_.clear();
        held_.clear();
    }
    auto [entry, added] = owners_.insert_or_assign(credentialHash, Entry{pseudo, now_()});
    // A renewed hash is already listed under its name, so listing it again would grow the list at
    // each renewal.
    if (added) held_[pseudo].push_back(credentialHash);
}

void CredentialCache::forget(const std::string& pseudo) {
    std::unique_lock lock(mutex_);
    // Raised even when nothing is cached for the account, since a lookup may be under way.
    ++generation_;
    auto found = held_.find(pseudo);
    if (found == held_.end()) return;
    for (const std::string& hash : found->second)
        owners_.erase(hash);
    held_.erase(found);
}

} // namespace semailles::backend
