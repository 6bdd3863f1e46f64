#pragma once

#include "history/match_record.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace semailles::history {

// The history keeps this many matches; adding one more drops the oldest.
inline constexpr std::size_t kHistoryBound = 500;

struct StoredMatch {
    std::int64_t id = 0; // grows with every match added
    MatchRecord record;
};

// Every finished match of this device, newest first.
class MatchHistory {
  public:
    virtual ~MatchHistory() = default;
    // Keeps the match; false when it could not be saved (it is still listed for this run).
    virtual bool add(const MatchRecord& record) = 0;
    virtual const std::vector<StoredMatch>& matches() const = 0;
    std::optional<MatchRecord> find(std::int64_t id) const;
};

// The history of a run without a file: tests, and the fallback when the file cannot be opened.
class MemoryMatchHistory final : public MatchHistory {
  public:
    bool add(const MatchRecord& record) override;
    const std::vector<StoredMatch>& matches() const override { return matches_; }

  private:
    std::vector<StoredMatch> matches_;
    std::int64_t nextId_ = 1;
};

// Puts a match at the head of a newest-first list and drops what the bound leaves out.
void keepNewest(std::vector<StoredMatch>& matches, StoredMatch match);

} // namespace semailles::history
