/*
 * Decides whether a zone can be fought over, applies won points to its score and hold, and writes
 * the hold as a decimal fraction. The states must be in map order, because one index, neighbour
 * indexes included, is used for both vectors.
 */
#include "server/backend/zone_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace semailles::backend {

bool isOpen(const ZoneMap& map, const std::vector<ZoneState>& states, std::size_t index) {
    const ZoneInfo& info = map.zones[index];
    const Team holder = states[index].royaumeactuelle;
    if (info.profondeur <= 1 || holder != info.royaumeProprietaire) return true;
    return std::any_of(info.neighbours.begin(), info.neighbours.end(), [&](int n) {
        return states[static_cast<std::size_t>(n)].royaumeactuelle != holder;
    });
}

namespace {

std::int64_t saturatingAdd(std::int64_t score, int inc) {
    constexpr std::int64_t cap = std::numeric_limits<std::int32_t>::max();
    // The sum is made in 64 bits, so a score already at the 32-bit maximum stays there instead of
    // wrapping.
    return std::min(cap, score + inc);
}

} // namespace

void applyIncrement(const ZoneMap& map, std::vector<ZoneState>& states, std::size_t index, Team team, int inc) {
    // Taken before any change, so the whole increment is judged on the state it found.
    const bool open = isOpen(map, states, index);
    ZoneState& state = states[index];
    const int strength = map.zones[index].strength;
    if (team == Team::Rouge)
        state.scorerouge = saturatingAdd(state.scorerouge, inc);
    else
        state.scorebleu = saturatingAdd(state.scorebleu, inc);
    if (!open || inc <= 0) return;
    if (team == state.royaumeactuelle) {
        state.hold = std::min(strength, state.hold + inc);
        return;
    }
    // With hold 5, an inc of 4 leaves 1, while 5 or 9 goes on to the capture, so this subtraction
    // never leaves 0.
    if (inc < state.hold) {
        state.hold -= inc;
        return;
    }
    state.royaumeactuelle = team;
    // The quarter is rounded up: strength 10 gives 13 / 4 = 3, and strength 1 gives 1.
    state.hold = std::max(1, (strength + 3) / 4);
    state.isnotifsent = false;
}

std::string gaugeText(const ZoneInfo& info, const ZoneState& state) {
    // Thousandths, rounded half up, written by hand so that no locale can change the separator.
    const int hold = std::clamp(state.hold, 0, info.strength);
    // Adding the strength before dividing by twice the strength rounds half up: hold 2 of 3 gives
    // 4003 / 6 = 667.
    const long long thousandths = (static_cast<long long>(hold) * 2000 + info.strength) / (2LL * info.strength);
    std::string text = std::to_string(thousandths / 1000);
    long long frac = thousandths % 1000;
    if (frac != 0) {
        // Three fixed digits keep the leading zeros: 50 thousandths become 050, then 05 once
        // trimmed, and the text ends as 0.05.
        char digits[4] = {static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                          static_cast<char>('0' + frac % 10), 0};
        std::string part(digits);
        while (!part.empty() && part.back() == '0') part.pop_back();
        text += "." + part;
    }
    return text;
}

} // namespace semailles::backend
