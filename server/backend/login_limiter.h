#pragma once

#include <chrono>
#include <functional>
#include <mutex>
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
class LoginLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr int kFreeFailuresPerAddress = 5; // for one name from one address
    static constexpr std::chrono::seconds kLongestWait{15 * 60};
    static constexpr std::chrono::hours kForgetFailuresAfter{1};
    static constexpr std::chrono::hours kRememberOwnerAddressFor{24 * 30};
    static constexpr std::size_t kOwnerAddressesPerName = 8;

    explicit LoginLimiter(LoginLimits limits, Now now = Clock::now);

    LoginDecision attempt(std::string_view address, std::string_view name);
    // The attempt was right: its count is taken back, and the address is one the name's owner uses.
    void succeeded(std::string_view address, std::string_view name);
    // An attempt that names no player (a device's registration): the address's bucket only.
    LoginDecision attemptAddress(std::string_view address);

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };
    struct Failures {
        int count = 0;
        Clock::time_point last;
    };
    struct Name {
        Failures fromStrangers;
        // Where the owner logged in from, and when last.
        std::vector<std::pair<std::string, Clock::time_point>> owners;
    };

    // The bucket of `key` brought up to `now`; created full.
    Bucket& refreshed(std::string_view key, Clock::time_point now);
    LoginDecision takeFromAddress(std::string_view address, Clock::time_point now, bool& took);
    bool isOwnerAddress(Name& name, std::string_view address, Clock::time_point now) const;
    // Drops what has become the same as nothing remembered, once the maps grow large.
    void cleanUp(Clock::time_point now);

    LoginLimits limits_;
    Now now_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> addresses_;
    std::unordered_map<std::string, Failures> pairs_; // keyed by name, a NUL, address
    std::unordered_map<std::string, Name> names_;
};

} // namespace semailles::backend
