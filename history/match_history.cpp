/*
 * Keeps matches newest first: an added record takes the next id and goes in at the front, and the
 * oldest drop off the end beyond kHistoryBound.
 */
#include "history/match_history.h"

namespace semailles::history {

std::optional<MatchRecord> MatchHistory::find(std::int64_t id) const {
    for (const StoredMatch& match : matches())
        if (match.id == id) return match.record;
    return std::nullopt;
}

void keepNewest(std::vector<StoredMatch>& matches, StoredMatch match) {
    matches.insert(matches.begin(), std::move(match));
    if (matches.size() > kHistoryBound) matches.resize(kHistoryBound);
}

bool MemoryMatchHistory::add(const MatchRecord& record) {
    keepNewest(matches_, {nextId_++, record});
    return true;
}

} // namespace semailles::history
