#include "board/detail/endless.h"

#include <algorithm>
#include <array>

namespace semailles::board::detail {

namespace {

// The mover's grid and the hole whose seeds the next relay takes in hand.
struct RelayState {
    std::array<Count, kHoles> grid{};
    int hole = 0;
    friend bool operator==(const RelayState&, const RelayState&) = default;
};

// One relay; false when its last seed settles or captures, which ends the chain of relays.
bool relay(RelayState& state, const Count* opponent) {
    Count* me = state.grid.data();
    const Count n = me[state.hole];
    me[state.hole] = 0;
    const int t = sowAllButLast(me, state.hole, n);
    if (me[t] == 0) return false;
    ++me[t];
    if (canCapture(opponent, t)) return false;
    state.hole = t;
    return true;
}

} // namespace

bool relaysForever(const Count* mover, const Count* opponent, int t) {
    // Brent's cycle finding: the hare runs ahead, the tortoise waits at the last power of two. Two states
    // are kept whatever the length of the chain or of its loop.
    RelayState tortoise;
    std::copy(mover, mover + kHoles, tortoise.grid.begin());
    tortoise.hole = t;
    RelayState hare = tortoise;
    long power = 1;
    long length = 0;
    for (long relays = 0; relays < kRelayLookAhead; ++relays) {
        if (!relay(hare, opponent)) return false;
        ++length;
        if (hare == tortoise) return true;
        if (length == power) {
            tortoise = hare;
            power *= 2;
            length = 0;
        }
    }
    return true;
}

} // namespace semailles::board::detail
