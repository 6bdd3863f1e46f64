/*
 * Picks the stored matches that fit a kind and a result, and steps each filter to its next value
 * for the buttons that cycle them.
 */
#include "frontend/matches/match_filter.h"

#include <algorithm>

namespace semailles::frontend {

bool fits(const history::MatchRecord& record, const MatchFilter& filter) {
    if (filter.kind && record.kind != *filter.kind) return false;
    switch (filter.result) {
    case ResultFilter::All:
        return true;
    case ResultFilter::Won:
        return history::localWon(record) == true;
    case ResultFilter::Lost:
        return history::localWon(record) == false;
    }
    // Only a value outside the enum gets here, and it filters nothing by result.
    return true;
}

// The pointers lead into the given vector, in its order, so they hold only while it lives and is
// not changed.
std::vector<const history::StoredMatch*> filtered(const std::vector<history::StoredMatch>& matches,
                                                  const MatchFilter& filter) {
    std::vector<const history::StoredMatch*> kept;
    for (const auto& match : matches)
        if (fits(match.record, filter)) kept.push_back(&match);
    return kept;
}

std::optional<history::MatchKind> nextKind(std::optional<history::MatchKind> kind) {
    const auto& kinds = history::kAllKinds;
    if (!kind) return kinds.front();
    const auto at = std::find(kinds.begin(), kinds.end(), *kind);
    // The last kind goes back to no kind, which means all. The end is tested first because at + 1
    // is not valid there.
    if (at == kinds.end() || at + 1 == kinds.end()) return std::nullopt;
    return *(at + 1);
}

ResultFilter nextResult(ResultFilter result) {
    switch (result) {
    case ResultFilter::All:
        return ResultFilter::Won;
    case ResultFilter::Won:
        return ResultFilter::Lost;
    case ResultFilter::Lost:
        return ResultFilter::All;
    }
    return ResultFilter::All;
}

} // namespace semailles::frontend
