#pragma once

#include "board/layouts.h"
#include "board/mode.h"
#include "board/side.h"

#include <cstdint>
#include <string>

namespace semailles::soak {

// Who picks a side's holes: the computer opponents, from the simplest to the bosses.
enum class Picker { TresFacile, Facile, Level4, Level5, General, Griot, Challenge4, Makoko };
inline constexpr int kPickerCount = 8;

struct MatchSetup {
    bool randomLayout = false;
    board::Layout layout = board::Layout::Base; // when not random
    int randomNumber = 1;                       // 1..5, when random
    board::Mode mode = board::Mode::NdiriNaMo;
    board::Side first = board::Side::Humain;
    Picker humain = Picker::Facile;
    Picker bot = Picker::Facile;
    std::uint32_t seed = 1;
};

// The setup of match `index`: layouts, variants, who starts and the pairs of opponents all cycle,
// so that a run of N matches covers every combination as evenly as N allows.
MatchSetup setupOf(std::uint64_t index);
std::string describe(const MatchSetup& setup);

struct MatchOutcome {
    std::string fault; // empty: every invariant held and the match ended
    board::Side loser = board::Side::Humain;
    int moves = 0;
    long long steps = 0;
};

// Plays one match on the live step machine, the sides taking turns, checking after every step that
// the board holds its 64 seeds and no negative count; after every move that the step machine and
// the whole-move rules agree; that the side whose turn comes can play the hole its opponent code
// picks (a side without a playable hole has lost); and that the match ends.
MatchOutcome playMatch(const MatchSetup& setup);

} // namespace semailles::soak
