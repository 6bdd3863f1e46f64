#pragma once

#include "server/backend/limit_records.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace semailles::backend {

// Password attempts (logins and creations); 0: no limit.
struct LoginLimits {
    // Attempts one client address may make a minute over every name, with a burst of as many.
    int perAddress = 120;
    // Wrong passwords for one name, from the addresses it was never logged into from, before each
    // next one waits longer; 0 also lifts the waits of one name from one address.
    int perName = 10;
    // The first of the growing waits.
    std::chrono::seconds firstWait{1};
};

// Whether an attempt may run, else how long to wait before the next one may.
struct LoginDecision {
    bool allowed = true;
    int waitSeconds = 0;
};

// Keeps guessing slow without locking the owner out. Each address has a token bucket over every
// name. Each name and address has its own count of wrong passwords: past a few, each attempt waits
// twice as long as the last (up to a quarter of an hour). Each name also counts the wrong passwords
// from addresses that never logged into it, with the same growing waits: a flood from anywhere else
// slows the guessers down, and the owner, from an address it logged in from, is held back by its
// own mistakes only. An attempt counts as wrong until succeeded() says otherwise, so attempts made
// at once are all counted; a refused attempt costs nothing.
//
// The counts live in LimitRecords: in memory for one node, in the store for nodes that share it.
// A refusal is also remembered here until its wait is over, so that a flood of refused attempts
// does not reach the store.
class LoginLimiter {
  public:
    // The wall clock: nodes that share their counts compare their times.
    using Clock = std::chrono::system_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr int kFreeFailuresPerAddress = 5; // for one name from one address
    static constexpr std::chrono::seconds kLongestWait{15 * 60};
    static constexpr std::chrono::hours kForgetFailuresAfter{1};
    static constexpr std::chrono::hours kRememberOwnerAddressFor{24 * 30};
    static constexpr std::size_t kOwnerAddressesPerName = 8;

    // `records`: where the counts are kept (outlives the limiter); none: in this limiter's memory.
    explicit LoginLimiter(LoginLimits limits, Now now = Clock::now, LimitRecords* records = nullptr);

    // Throws StoreError when the counts cannot be read.
    LoginDecision attempt(std::string_view address, std::string_view name);
    // The attempt was right: its count is taken back, and the address is one the name's owner uses.
    void succeeded(std::string_view address, std::string_view name);
    // An attempt that names no player (a device's registration): the address's bucket only.
    LoginDecision attemptAddress(std::string_view address);

  private:
    // Refusals remembered here, by the key of what refused them, until their wait is over.
    std::optional<LoginDecision> refusedHere(const std::string& key, Clock::time_point now);
    void refuseHere(const std::string& key, Clock::time_point until);

    LoginLimits limits_;
    Now now_;
    MemoryLimitRecords ownRecords_;
    LimitRecords& records_;
    std::mutex mutex_;
    std::unordered_map<std::string, Clock::time_point> refusedUntil_;
};

} // namespace semailles::backend
