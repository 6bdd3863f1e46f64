#pragma once

#include "history/match_history.h"

#include <optional>
#include <vector>

namespace semailles::frontend {

enum class ResultFilter { All, Won, Lost };

// What the Matches screen lists: one kind or all, won, lost or all (from this device's player's side).
struct MatchFilter {
    std::optional<history::MatchKind> kind;
    ResultFilter result = ResultFilter::All;
};

bool fits(const history::MatchRecord& record, const MatchFilter& filter);
std::vector<const history::StoredMatch*> filtered(const std::vector<history::StoredMatch>& matches,
                                                  const MatchFilter& filter);

// The filter buttons go round: all kinds, then each kind in turn; all results, won, lost.
std::optional<history::MatchKind> nextKind(std::optional<history::MatchKind> kind);
ResultFilter nextResult(ResultFilter result);

} // namespace semailles::frontend
