/*
 * Scans the grid by column, so the result is already sorted, and empty when no column qualifies.
 */
#include "board/half_board.h"

namespace semailles::board {

std::vector<int> getCoordTrousBouffableIa(const HalfBoard& bot) {
    std::vector<int> columns;
    for (int c = 0; c < kColumns; ++c)
        if (bot.at(0, c) >= 1 && bot.at(1, c) >= 1) columns.push_back(c);
    return columns;
}

} // namespace semailles::board
