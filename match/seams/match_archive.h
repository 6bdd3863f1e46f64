#pragma once

#include "board/side.h"

namespace semailles::match {

// Keeps the match that has just ended: its configuration, moves and outcome, read from the match's state.
class MatchArchive {
  public:
    virtual ~MatchArchive() = default;
    virtual void archiverPartie(board::Side perdant) = 0;
};

} // namespace semailles::match
