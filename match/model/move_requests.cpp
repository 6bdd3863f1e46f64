/*
 * Judges a move request by tests in a fixed order, the first failure naming the refusal;
 * TooFewSeeds is thus reported only to the side to move, with no move under way.
 */
#include "match/model/move_requests.h"

#include "match/model/match_board.h"

namespace semailles::match {

Refusal judge(const MatchBoard& board, bool partieTerminee, bool moveUnderWay, const MoveRequest& request) {
    if (partieTerminee) return Refusal::MatchOver;
    if (!board.isToMove(request.side)) return Refusal::NotYourTurn;
    if (moveUnderWay) return Refusal::MoveUnderWay;
    if (!board::isPlayable(board.half(request.side), request.hole)) return Refusal::TooFewSeeds;
    return Refusal::None;
}

} // namespace semailles::match
