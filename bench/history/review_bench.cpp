// The engine's review of a whole match, at the depth the Matches screen and `semailles-analyse review` use.
#include "board/layouts.h"
#include "board/rules.h"
#include "history/match_text.h"
#include "history/review.h"
#include "history/start_position.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// What the Matches screen spends in its slowest frame: it reviews one move a frame, so each iteration's time
// is the longest single move of the 60-move match.
void BM_ReviewSlowestFrame(benchmark::State& state, board::Mode mode) {
    const history::MatchRecord record = sixtyMoves(mode);
    for (auto _ : state) {
        history::MatchReviewer reviewer(record);
        std::chrono::duration<double> slowest{0};
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            if (!reviewer.step()) break;
            slowest = std::max<std::chrono::duration<double>>(slowest, std::chrono::steady_clock::now() - start);
        }
        state.SetIterationTime(slowest.count());
    }
}

// The end of a match whose board changed outside the rules: no start leads to it, so the search for
// undone moves runs to its budget before the recorder keeps what the rules can play.
void BM_FindStartOfAChangedBoard(benchmark::State& state) {
    const history::MatchRecord record = sixtyMoves(board::Mode::NdiriNaMo);
    history::Position last = history::replayMoves(record.start, record.moves, record.variant).positions.back();
    last[0][{1, 7}] += 5;
    for (auto _ : state)
        benchmark::DoNotOptimize(history::findStart(board::Plan::Base, record.variant, record.moves, last));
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
BENCHMARK_CAPTURE(BM_ReviewSlowestFrame, NdiriNaMo, board::Mode::NdiriNaMo)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReviewSlowestFrame, Avion, board::Mode::Avion)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindStartOfAChangedBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMatchText);
BENCHMARK_MAIN();
