#pragma once

#include "ai/search.h"

#include <span>
#include <string>
#include <vector>

namespace semailles::ai {

// The "humain" hole the search prefers: moromax with the "humain" grid as the searching side, depth 4
// (the hint uses depth 6); defenseDeFer in the story match against the General.
SearchResult meilleurCoupHumainGo(const HalfBoard& humain, const HalfBoard& bot, Mode m, int& nbIterationBug,
                                  int profondeur = 4);
SearchResult meilleurCoupHumainGoIaDuGeneral(const HalfBoard& humain, const HalfBoard& bot, Mode m,
                                             int profondeur = 4);
inline constexpr int kHintDepth = 6;

// Rounds to two decimals, a half going to the even neighbour.
float roundToHundredths(float value);

// The efficiency percentage of the played moves against the preferred ones. Appends one 1 or 0 per entry of
// listMeilleurCoup to ponderation, weighs entries 0..h by 1..h+1 and the rest by n-h-1 down to 1
// (h = half the moves played, rounded down), and returns total / weight sum x 100 in single precision,
// rounded. 0 when listMeilleurCoup is empty.
float efficacite(std::span<const std::string> listCoupJoue, std::span<const std::string> listMeilleurCoup,
                 std::vector<int>& ponderation);

} // namespace semailles::ai
