/*
 * Plays a list of moves from a start and keeps the board after each, so positions[i] is the board
 * before move i and back() always exists.
 */
#include "history/replay.h"

#include "board/rules.h"
#include "history/match_record.h"

namespace semailles::history {

Replay replayMoves(const Position& start, std::span<const board::NamedHole> moves, board::Mode variant) {
    Replay replay;
    replay.positions.reserve(moves.size() + 1);
    replay.positions.push_back(start);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // A copy, so a refused move leaves the last good position untouched.
        Position next = replay.positions.back();
        const int mover = sideIndex(moves[i].side);
        if (!board::playMove(next[mover], next[1 - mover], moves[i].hole, variant).played) {
            replay.refused = i;
            break;
        }
        replay.positions.push_back(next);
    }
    return replay;
}

} // namespace semailles::history
