#pragma once

#include "board/mode.h"
#include "board/plan.h"
#include "match/config/match_spec.h"

namespace semailles::match {

using board::Mode;
using board::Plan;

// The match being played: what it is (its MatchSpec, set whole by the screen that starts it) and its layout and
// variant (which a few kinds still change as they go: the variant by who starts, the tutorial's lessons).
// The flags are views of the MatchSpec; nothing is left over from the match before.
struct MatchConfig {
    Plan planChoisi = Plan::Base;
    Mode modeChoisi = Mode::NdiriNaMo;
    MatchSpec spec;

    using Kind = MatchSpec::Kind;
    bool isOnline() const { return spec.online(); }
    bool isSinglePlayer() const { return spec.kind != Kind::TwoPlayers && !spec.online(); }
    bool isRandom() const { return spec.random(); }
    bool isTuto() const { return spec.kind == Kind::Tutorial; }
    bool isModeAventure() const { return spec.kind == Kind::Boss; }
    bool isModeChallenge() const { return spec.kind == Kind::Challenge; }
    bool isModeMap() const { return spec.map(); }
};

} // namespace semailles::match
