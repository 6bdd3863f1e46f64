/*
 * Plays a whole move directly on the caller's two grids. The outer loop does one sowing per relay,
 * the inner loop chains captures, and a last seed due on an empty hole ends the move one hole
 * further.
 */
#include "board/rules.h"

#include "board/detail/endless.h"
#include "board/detail/sowing.h"

namespace semailles::board {

// The hole must be valid, as only its seed count is checked here.
MoveResult playMove(HalfBoard& mover, HalfBoard& opponent, HoleCoord hole, Mode mode) {
    using detail::Count;
    MoveResult result;
    Count* me = mover.trackData();
    Count* op = opponent.trackData();
    int origin = trackIndex(hole);
    if (me[origin] < 2) return result;
    result.played = true;

    int relaysWithoutCapture = 0;
    for (;;) {
        const Count n = me[origin];
        me[origin] = 0;
        int t = detail::sowAllButLast(me, origin, n);
        if (me[t] == 0) {
            ++me[nextOnTrack(t)];
            return result;
        }
        ++me[t];
        while (detail::canCapture(op, t)) {
            const Count taken = detail::takeFacing(op, t);
            result.gain += taken;
            ++result.captures;
            relaysWithoutCapture = 0;
            const int first = mode == Mode::Avion ? t : origin;
            // Sowing begins after the hole it is given, hence the step back: with first 5 and 3
            // seeds taken, 5 and 6 get one each and the last is due on 7.
            const int u = detail::sowAllButLast(me, previousOnTrack(first), taken);
            if (me[u] == 0) {
                ++me[nextOnTrack(u)];
                return result;
            }
            ++me[u];
            t = u;
        }
        if (++relaysWithoutCapture == kRelayBound + 1 && detail::relaysForever(me, op, t)) {
            result.endless = true;
            return result;
        }
        ++result.relays;
        origin = t;
    }
}

} // namespace semailles::board
