/*
 * Exchanges the two sides hole by hole, seed objects and counts together.
 */
#include "match/effects/echange_plateaux.h"

#include "match/model/match_board.h"

#include <utility>

namespace semailles::match {

using board::Side;

void echangerPlateaux(MatchBoard& board) {
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kColumns; ++c) {
            const board::HoleCoord h{r, c};
            // Both counts are read before either is set: with 4 and 7, the first set would
            // otherwise lose the 4.
            const int humain = board.count(Side::Humain, h);
            const int bot = board.count(Side::Bot, h);
            std::swap(board.seeds(Side::Humain, h), board.seeds(Side::Bot, h));
            board.set(Side::Humain, h, bot);
            board.set(Side::Bot, h, humain);
        }
}

} // namespace semailles::match
