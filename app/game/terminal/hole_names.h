#pragma once

#include <string>

namespace semailles::app {

// The names the board's objects go by: holes "TrouH" / "TrouIA" + row + column, and their
// count labels "TH" / "TIA" + row + column; `humain` for the bottom side.
std::string holeName(bool humain, int row, int column);
std::string countLabelName(bool humain, int row, int column);

} // namespace semailles::app
