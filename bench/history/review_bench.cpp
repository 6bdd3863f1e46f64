// The engine's review of a whole match, at the depth the Matches screen and `semailles-analyse review` use.
#include "board/layouts.h"
#include "board/rules.h"
#include "history/match_text.h"
#include "history/review.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <utility>

namespace {

using namespace semailles;
using board::Side;

// A 60-move match from the base layout in which both sides play slowly: each plays the hole whose move
// captures least (the first such in scan order), so that the match lasts; it stops earlier only when a side
// has no playable hole.
history::MatchRecord sixtyMoves(board::Mode mode) {
    history::MatchRecord record;
    record.variant = mode;
    record.start = {board::fixedLayout(board::Layout::Base, Side::Humain),
                    board::fixedLayout(board::Layout::Base, Side::Bot)};
    history::Position position = record.start;
    Side side = Side::Humain;
    while (record.moves.size() < 60) {
        const int mover = history::sideIndex(side);
        std::optional<std::pair<int, board::HoleCoord>> quietest;
        for (int s = 0; s < board::kHoles; ++s) {
            const board::HoleCoord hole = board::holeAtScan(s);
            if (!board::isPlayable(position[mover], hole)) continue;
            history::Position after = position;
            const int gain = board::playMove(after[mover], after[1 - mover], hole, mode).gain;
            if (!quietest || gain < quietest->first) quietest = {gain, hole};
        }
        if (!quietest) break;
        record.moves.push_back({side, quietest->second});
        position = history::replayMoves(record.start, record.moves, mode).positions.back();
        side = board::other(side);
    }
    return record;
}

void BM_ReviewMatch(benchmark::State& state, board::Mode mode) {
    const history::MatchRecord record = sixtyMoves(mode);
    for (auto _ : state)
        benchmark::DoNotOptimize(history::reviewMatch(record));
    state.counters["moves"] = static_cast<double>(record.moves.size());
}

void BM_ReadMatchText(benchmark::State& state) {
    const std::string text = history::writeMatchText(sixtyMoves(board::Mode::NdiriNaMo));
    for (auto _ : state)
        benchmark::DoNotOptimize(history::readMatchText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK_CAPTURE(BM_ReviewMatch, NdiriNaMo, board::Mode::NdiriNaMo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReviewMatch, Avion, board::Mode::Avion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMatchText);
BENCHMARK_MAIN();
