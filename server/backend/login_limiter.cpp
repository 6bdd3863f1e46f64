/*
 * Limits attempts with token buckets held in two maps, one keyed by address and one by name. Both
 * entry points lock the mutex, bring the bucket up to the present through refreshed(), then test
 * and spend; no timer runs, since refilling is worked out from the time elapsed.
 */
#include "server/backend/login_limiter.h"

#include <algorithm>

namespace semailles::backend {
namespace {

// Past this many remembered buckets, the full ones are dropped before a new one is made.
constexpr std::size_t kBucketsBeforeCleanup = 100'000;

// With 10 a minute, 3 tokens and 30 seconds elapsed give 3 + 5 = 8; after a whole minute the sum
// of 13 is capped at 10.
double refill(double tokens, LoginLimiter::Clock::duration elapsed, int perMinute) {
    double minutes = std::chrono::duration<double, std::ratio<60>>(elapsed).count();
    return std::min<double>(perMinute, tokens + minutes * perMinute);
}

} // namespace

LoginLimiter::LoginLimiter(LoginLimits limits, Now now) : limits_(limits), now_(std::move(now)) {}

LoginLimiter::Bucket& LoginLimiter::refreshed(Buckets& buckets, std::string_view key, int perMinute,
                                              Clock::time_point now) {
    auto it = buckets.find(std::string(key));
    if (it == buckets.end()) {
        // The cleanup runs before the insertion, so it cannot erase the new bucket, itself full,
        // whose reference is returned.
        if (buckets.size() >= kBucketsBeforeCleanup) forgetFull(buckets, perMinute, now);
        return buckets.emplace(std::string(key), Bucket{static_cast<double>(perMinute), now}).first->second;
    }
    Bucket& bucket = it->second;
    bucket.tokens = refill(bucket.tokens, now - bucket.at, perMinute);
    bucket.at = now;
    return bucket;
}

void LoginLimiter::forgetFull(Buckets& buckets, int perMinute, Clock::time_point now) {
    std::erase_if(buckets, [&](const auto& entry) {
        return refill(entry.second.tokens, now - entry.second.at, perMinute) >= perMinute;
    });
}

bool LoginLimiter::allow(std::string_view address, std::string_view name) {
    std::lock_guard lock(mutex_);
    Clock::time_point now = now_();
    Bucket* byAddress =
        limits_.perAddress > 0 ? &refreshed(addresses_, address, limits_.perAddress, now) : nullptr;
    Bucket* byName = limits_.perName > 0 ? &refreshed(names_, name, limits_.perName, now) : nullptr;
    // Both buckets are tested before either is charged. A limit of 0 leaves a null pointer, which
    // neither refuses nor pays.
    if ((byAddress && byAddress->tokens < 1) || (byName && byName->tokens < 1)) return false;
    if (byAddress) byAddress->tokens -= 1;
    if (byName) byName->tokens -= 1;
    return true;
}

bool LoginLimiter::allowAddress(std::string_view address) {
    std::lock_guard lock(mutex_);
    if (limits_.perAddress <= 0) return true;
    Bucket& bucket = refreshed(addresses_, address, limits_.perAddress, now_());
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

} // namespace semailles::backend
