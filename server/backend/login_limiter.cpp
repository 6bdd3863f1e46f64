#include "server/backend/login_limiter.h"

#include <algorithm>
#include <cmath>

namespace semailles::backend {
namespace {

using Clock = LoginLimiter::Clock;

// Past this many remembered entries in a map, the ones worth nothing are dropped.
constexpr std::size_t kEntriesBeforeCleanup = 100'000;

double refill(double tokens, Clock::duration elapsed, int perMinute) {
    double minutes = std::chrono::duration<double, std::ratio<60>>(elapsed).count();
    return std::min<double>(perMinute, tokens + minutes * perMinute);
}

int ceilSeconds(Clock::duration d) {
    auto s = std::chrono::ceil<std::chrono::seconds>(d).count();
    return static_cast<int>(std::max<decltype(s)>(s, 1));
}

// The wait after `count` wrong passwords of which `free` wait nothing: `first`, then twice as long
// each time.
Clock::duration waitAfter(int count, int free, std::chrono::seconds first) {
    int over = count - free;
    if (over < 0) return Clock::duration::zero();
    auto wait = first * (std::int64_t{1} << std::min(over, 20));
    return std::min<Clock::duration>(wait, LoginLimiter::kLongestWait);
}

std::string pairKey(std::string_view name, std::string_view address) {
    std::string key(name);
    key += '\0';
    key += address;
    return key;
}

} // namespace

LoginLimiter::LoginLimiter(LoginLimits limits, Now now) : limits_(limits), now_(std::move(now)) {}

LoginLimiter::Bucket& LoginLimiter::refreshed(std::string_view key, Clock::time_point now) {
    auto it = addresses_.find(std::string(key));
    if (it == addresses_.end()) {
        if (addresses_.size() >= kEntriesBeforeCleanup) cleanUp(now);
        return addresses_.emplace(std::string(key), Bucket{static_cast<double>(limits_.perAddress), now})
            .first->second;
    }
    Bucket& bucket = it->second;
    bucket.tokens = refill(bucket.tokens, now - bucket.at, limits_.perAddress);
    bucket.at = now;
    return bucket;
}

LoginDecision LoginLimiter::takeFromAddress(std::string_view address, Clock::time_point now, bool& took) {
    took = false;
    if (limits_.perAddress <= 0) return {};
    Bucket& bucket = refreshed(address, now);
    if (bucket.tokens < 1) {
        auto missing =
            std::chrono::duration<double, std::ratio<60>>((1 - bucket.tokens) / limits_.perAddress);
        return {false, ceilSeconds(std::chrono::duration_cast<Clock::duration>(missing))};
    }
    bucket.tokens -= 1;
    took = true;
    return {};
}

bool LoginLimiter::isOwnerAddress(Name& name, std::string_view address, Clock::time_point now) const {
    return std::any_of(name.owners.begin(), name.owners.end(), [&](const auto& owner) {
        return owner.first == address && now - owner.second < kRememberOwnerAddressFor;
    });
}

LoginDecision LoginLimiter::attempt(std::string_view address, std::string_view name) {
    std::lock_guard lock(mutex_);
    Clock::time_point now = now_();
    if (pairs_.size() >= kEntriesBeforeCleanup || names_.size() >= kEntriesBeforeCleanup) cleanUp(now);

    Failures& pair = pairs_[pairKey(name, address)];
    if (now - pair.last >= kForgetFailuresAfter) pair.count = 0;
    Name& entry = names_[std::string(name)];
    bool stranger = !isOwnerAddress(entry, address, now);
    Failures& strangers = entry.fromStrangers;
    if (now - strangers.last >= kForgetFailuresAfter) strangers.count = 0;

    Clock::time_point until = now;
    if (limits_.perName > 0) {
        until =
            std::max(until, pair.last + waitAfter(pair.count, kFreeFailuresPerAddress, limits_.firstWait));
        if (stranger)
            until = std::max(until,
                             strangers.last + waitAfter(strangers.count, limits_.perName, limits_.firstWait));
    }
    if (now < until) return {false, ceilSeconds(until - now)};
    bool took = false;
    if (LoginDecision byAddress = takeFromAddress(address, now, took); !byAddress.allowed) return byAddress;

    ++pair.count;
    pair.last = now;
    if (stranger) {
        ++strangers.count;
        strangers.last = now;
    }
    return {};
}

void LoginLimiter::succeeded(std::string_view address, std::string_view name) {
    std::lock_guard lock(mutex_);
    Clock::time_point now = now_();
    pairs_.erase(pairKey(name, address));
    Name& entry = names_[std::string(name)];
    auto owner = std::find_if(entry.owners.begin(), entry.owners.end(),
                              [&](const auto& o) { return o.first == address; });
    if (owner == entry.owners.end() || now - owner->second >= kRememberOwnerAddressFor) {
        // The attempt was counted as a stranger's wrong password.
        if (entry.fromStrangers.count > 0) --entry.fromStrangers.count;
    }
    if (owner != entry.owners.end()) {
        owner->second = now;
        return;
    }
    if (entry.owners.size() >= kOwnerAddressesPerName)
        entry.owners.erase(
            std::min_element(entry.owners.begin(), entry.owners.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; }));
    entry.owners.emplace_back(std::string(address), now);
}

LoginDecision LoginLimiter::attemptAddress(std::string_view address) {
    std::lock_guard lock(mutex_);
    bool took = false;
    return takeFromAddress(address, now_(), took);
}

void LoginLimiter::cleanUp(Clock::time_point now) {
    std::erase_if(addresses_, [&](const auto& entry) {
        return refill(entry.second.tokens, now - entry.second.at, limits_.perAddress) >= limits_.perAddress;
    });
    std::erase_if(pairs_, [&](const auto& entry) { return now - entry.second.last >= kForgetFailuresAfter; });
    for (auto it = names_.begin(); it != names_.end();) {
        auto& owners = it->second.owners;
        std::erase_if(owners, [&](const auto& o) { return now - o.second >= kRememberOwnerAddressFor; });
        bool forgotten = owners.empty() && now - it->second.fromStrangers.last >= kForgetFailuresAfter;
        it = forgotten ? names_.erase(it) : std::next(it);
    }
}

} // namespace semailles::backend
