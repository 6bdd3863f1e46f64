#pragma once

#include "board/mode.h"
#include "board/side.h"
#include "server/rooms/logic/match_referee.h"

#include <cstddef>
#include <optional>
#include <string>

namespace semailles::rooms {

// The end of a refereed match, as the room saw it: the players' proven ids ("humain" is red, the
// room's first player; "bot" is blue), who won, and, for a zone attack, its stake.
struct MatchResult {
    std::string matchId; // drawn by the room, unguessable
    std::string red;
    std::string blue;
    board::Side winner = board::Side::Humain;
    std::size_t moves = 0;
    board::Mode variant = board::Mode::NdiriNaMo;
    std::optional<MapStake> stake;
    bool forfeit = false; // the loser left the match under way
};

// Where the room service sends the results of its matches (the transport reports them to the backend).
class MatchResults {
  public:
    virtual ~MatchResults() = default;
    // Called once per match, as it ends, from within the message that ended it; must not block.
    virtual void finished(MatchResult result) = 0;
};

} // namespace semailles::rooms
