#pragma once

#include "history/match_record.h"
#include "history/review.h"

#include <string>
#include <vector>

namespace semailles::history {

// The chart's bound: a value past it (a decided match, or a lead of more seeds than the board holds) is
// drawn at it.
inline constexpr int kChartBound = 64;

// The engine's value of the match for "humain" in seeds, from the start (index 0) to after each reviewed
// move: the seeds "humain" leads by on the board plus what the engine expects it to gain from there on.
std::vector<int> valueLine(const MatchReview& review);

// The turning points: the moves (counted from 1) that were not within one seed of the engine's.
std::vector<std::size_t> turningPoints(const MatchReview& review);

// The picture of the match as an SVG document: the value line, the turning points marked and numbered.
std::string reviewSvg(const MatchRecord& record, const MatchReview& review);

} // namespace semailles::history
