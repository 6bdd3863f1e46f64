/*
 * Scores a player's moves against preferred ones. The two wrappers run a search with the humain
 * grid passed as the searching side, and efficacite compares two lists of moves position by
 * position, without running a search itself.
 */
#include "ai/efficiency.h"

#include <cmath>

namespace semailles::ai {

SearchResult meilleurCoupHumainGo(const HalfBoard& humain, const HalfBoard& bot, Mode m, int& nbIterationBug,
                                  int profondeur) {
    return moromax(humain, bot, profondeur, Side::Bot, m, nbIterationBug);
}

SearchResult meilleurCoupHumainGoIaDuGeneral(const HalfBoard& humain, const HalfBoard& bot, Mode m,
                                             int profondeur) {
    return defenseDeFer(humain, bot, profondeur, Side::Bot, m);
}

float roundToHundredths(float value) {
    // A float times 100 is exact in double, so only true halves are ties.
    const double scaled = static_cast<double>(value) * 100.0;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // Ties go to the even neighbour: 12.125 scales to 1212.5 and stays at 12.12, while 12.375
    // scales to 1237.5 and rises to 12.38.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<float>(whole / 100.0);
}

float efficacite(std::span<const std::string> listCoupJoue, std::span<const std::string> listMeilleurCoup,
                 std::vector<int>& ponderation) {
    const int n = static_cast<int>(listMeilleurCoup.size());
    if (n == 0) return 0.0f;
    const int h = static_cast<int>(listCoupJoue.size()) / 2;
    const std::size_t firstEntry = ponderation.size();
    for (int i = 0; i < n; ++i) {
        const bool same = i < static_cast<int>(listCoupJoue.size()) && listCoupJoue[i] == listMeilleurCoup[i];
        ponderation.push_back(same ? 1 : 0);
    }
    // The weights apply to the entries just added; a longer played list cannot stretch them past n.
    int weightSum = 0;
    // With n = 5 and four moves played, h is 2 and the weights are 1, 2, 3, 2, 1, summing to 9;
    // matches at entries 0 and 2 give 4 / 9, or 44.44. When h reaches n, the weights only rise and
    // the second loop does not run.
    const int rising = h < n ? h : n - 1;
    for (int i = 0; i <= rising; ++i) {
        ponderation[firstEntry + i] *= i + 1;
        weightSum += i + 1;
    }
    int w = n - h - 1;
    for (int i = rising + 1; i < n; ++i, --w) {
        ponderation[firstEntry + i] *= w;
        weightSum += w;
    }
    int total = 0;
    for (int i = 0; i < n; ++i) total += ponderation[firstEntry + i];
    if (weightSum == 0) return 0.0f;
    const float efficiency = static_cast<float>(total) / static_cast<float>(weightSum) * 100.0f;
    return roundToHundredths(efficiency);
}

} // namespace semailles::ai
