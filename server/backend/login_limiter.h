#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace semailles::backend {

// Password attempts (logins and creations) allowed per minute, with a burst of as many; 0: no limit.
struct LoginLimits {
    int perAddress = 120;
    int perName = 10;
};

// Token buckets per client address and per player name. An attempt needs a token from both and
// takes one from each only when both have one, so a refused attempt costs nothing.
class LoginLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    explicit LoginLimiter(LoginLimits limits, Now now = Clock::now);

    bool allow(std::string_view address, std::string_view name);
    // An attempt that names no player (a device's registration): the address's bucket only.
    bool allowAddress(std::string_view address);

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };
    using Buckets = std::unordered_map<std::string, Bucket>;

    // The bucket of `key` brought up to `now`; created full.
    Bucket& refreshed(Buckets& buckets, std::string_view key, int perMinute, Clock::time_point now);
    // Forgets the buckets that have filled up again, which are the same as new ones.
    void forgetFull(Buckets& buckets, int perMinute, Clock::time_point now);

    LoginLimits limits_;
    Now now_;
    std::mutex mutex_;
    Buckets addresses_;
    Buckets names_;
};

} // namespace semailles::backend
