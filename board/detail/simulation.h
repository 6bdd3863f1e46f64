#pragma once

#include "board/detail/endless.h"
#include "board/detail/sowing.h"
#include "board/rules.h"
#include "board/mode.h"

namespace semailles::board::detail {

inline constexpr int kRelayLimit = 50;

// The simulated move on track indices; returns the change of the mover's total. Normal is the computer's copy
// (two-seed minimum, relay counter); otherwise the General's copy (no counter; an endless chain stopped as the live rules stop it).
//
// How captured seeds are placed differs from the live rules only in NdiriNaMo chains: a capture that ends the
// sowing of a hole starts at that hole (the origin); one that ends the sowing of those captured seeds starts
// at its own landing hole; every further one starts at the hole before the first seed of the sowing it ends.
template <bool Normal>
int simulate(Count* me, Count* op, int start, Mode mode, Count count, int* nbIterationBug) {
    enum class Sowing { OfHole, OfCapture, OfChainedCapture };
    Sowing kind;
    int p = start; // the hole before the first seed of the running sowing
    Count n;
    int delta = 0;
    [[maybe_unused]] int relaysWithoutCapture = 0;
    if (count == 0) {
        n = me[p];
        if constexpr (Normal) {
            if (n < 2) {
                me[p] = 0;
                return -n;
            }
        } else {
            if (n == 0) return 0;
        }
        me[p] = 0;
        kind = Sowing::OfHole;
    } else {
        if (count < (Normal ? 2 : 1)) return 0;
        n = count;
        delta = count;
        kind = Sowing::OfChainedCapture;
    }
    for (;;) {
        const int t = sowAllButLast(me, p, n);
        if (me[t] == 0) {
            ++me[nextOnTrack(t)];
            return delta;
        }
        ++me[t];
        if (canCapture(op, t)) {
            n = takeFacing(op, t);
            delta += n;
            if constexpr (!Normal) relaysWithoutCapture = 0;
            switch (kind) {
            case Sowing::OfHole:
                p = previousOnTrack(mode == Mode::Avion ? t : p);
                kind = Sowing::OfCapture;
                break;
            case Sowing::OfCapture:
                p = previousOnTrack(t);
                kind = Sowing::OfChainedCapture;
                break;
            case Sowing::OfChainedCapture:
                p = mode == Mode::Avion ? previousOnTrack(t) : previousOnTrack(p);
                break;
            }
            continue;
        }
        if constexpr (Normal) {
            if (kind == Sowing::OfHole && ++*nbIterationBug > kRelayLimit) return delta;
        } else {
            if (++relaysWithoutCapture == kRelayBound + 1 && relaysForever(me, op, t)) return delta;
        }
        n = me[t];
        me[t] = 0;
        p = t;
        kind = Sowing::OfHole;
    }
}

} // namespace semailles::board::detail
