#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::backend {

// Argon2id (libargon2) at OWASP's minimum (19 MiB, 2 passes, one lane). At most
// `parallelHashes` hashes run at once, so a burst of logins cannot exhaust memory; the others queue.
class Passwords {
public:
    explicit Passwords(int parallelHashes);
    Passwords(const Passwords&) = delete;
    Passwords& operator=(const Passwords&) = delete;

    // nullopt only when memory could not be had.
    std::optional<std::string> hash(std::string_view password);
    bool verify(const std::string& storedHash, std::string_view password);
    // Whether a hash was made with other parameters (older, heavier ones) and should be made again.
    static bool needsRehash(const std::string& storedHash);

private:
    class Pass;
    std::mutex mutex_;
    std::condition_variable freed_;
    int available_;
};

} // namespace semailles::backend
