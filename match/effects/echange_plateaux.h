#pragma once

namespace semailles::match {

class MatchBoard;

// The board swap: each hole of one side takes the count and seed objects of the same hole of the other.
void echangerPlateaux(MatchBoard& board);

} // namespace semailles::match
