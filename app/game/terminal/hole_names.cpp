/*
 * Builds the names by joining a side's prefix to row and column, unpadded, so row 0, column 3
 * gives TrouH03 and TH03.
 */
#include "app/game/terminal/hole_names.h"

namespace semailles::app {

std::string holeName(bool humain, int row, int column) {
    return (humain ? "TrouH" : "TrouIA") + std::to_string(row) + std::to_string(column);
}

std::string countLabelName(bool humain, int row, int column) {
    return (humain ? "TH" : "TIA") + std::to_string(row) + std::to_string(column);
}

} // namespace semailles::app
