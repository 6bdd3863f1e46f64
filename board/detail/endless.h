#pragma once

#include "board/detail/sowing.h"

namespace semailles::board::detail {

// How far past the relay bound a chain is followed to tell whether it ends. Endless chains come back to
// themselves after up to hundreds of millions of relays, finite ones end within a few thousand: this many
// (0.8 ms of work, bench_board BM_ChainPastTheBound) decides every finite chain met in millions of random
// positions.
inline constexpr long kRelayLookAhead = 1L << 16;

// Whether the chain of relays about to start from track index t (the last seed has just fallen there and
// captures nothing) goes round for ever, neither capturing nor settling. Between captures the opponent's
// grid stays as it is, so the chain depends only on the mover's grid and the relay hole: it is endless
// exactly when that pair comes back. A chain neither ended nor come back after kRelayLookAhead relays is
// taken as endless. Works on copies; the grids are left as they are.
bool relaysForever(const Count* mover, const Count* opponent, int t);

} // namespace semailles::board::detail
