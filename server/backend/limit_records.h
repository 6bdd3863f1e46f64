#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace semailles::backend {

// Where the login limits keep their counts: each a short text under a key, with the time (ms
// since the epoch) past which it is as good as none. In memory for a node alone, in the store
// for nodes that share one, so that a guesser spreading its attempts over them is counted once.
class LimitRecords {
  public:
    struct Record {
        std::string text; // empty: none
        std::int64_t forgetAtMs = 0;
    };
    using Change = std::function<void(std::vector<Record>& records)>;

    virtual ~LimitRecords() = default;
    // Reads the records of `keys`, in that order (an empty one for each not held or past its time
    // at `nowMs`), lets `change` rewrite them and keeps what it leaves, as one step for every node
    // that shares them. Throws StoreError when the store fails.
    virtual void update(const std::vector<std::string>& keys, std::int64_t nowMs, const Change& change) = 0;
};

class MemoryLimitRecords final : public LimitRecords {
  public:
    void update(const std::vector<std::string>& keys, std::int64_t nowMs, const Change& change) override;

  private:
    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
};

} // namespace semailles::backend
