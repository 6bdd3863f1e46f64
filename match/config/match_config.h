#pragma once

#include "board/mode.h"
#include "board/plan.h"
#include "match/config/match_kind.h"

namespace semailles::match {

using board::Mode;
using board::Plan;

// The match being played: what it is (its MatchSpec, set whole by the screen that starts it) and its layout and
// variant (which a few kinds still change as they go: the variant by who starts, the tutorial's lessons).
// The flags are views of the MatchSpec; nothing is left over from the match before.
struct MatchConfig {
    Plan planChoisi = Plan::Base;
    Mode modeChoisi = Mode::NdiriNaMo;
    MatchSpec match;

    using Kind = MatchSpec::Kind;
    bool isOnline() const { return match.online(); }
    bool isSinglePlayer() const { return match.kind != Kind::TwoPlayers && !match.online(); }
    bool isRandom() const { return match.random(); }
    bool isTuto() const { return match.kind == Kind::Tutorial; }
    bool isModeAventure() const { return match.kind == Kind::Boss; }
    bool isModeChallenge() const { return match.kind == Kind::Challenge; }
    bool isModeMap() const { return match.map(); }
};

} // namespace semailles::match
