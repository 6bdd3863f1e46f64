#pragma once

#include "history/match_record.h"
#include "history/review.h"

#include <ostream>

namespace semailles::history {

// The review as text, in English: a few lines about the match, then one line a move.
void printReview(std::ostream& out, const MatchRecord& record, const MatchReview& review);

} // namespace semailles::history
