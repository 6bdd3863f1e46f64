#pragma once

#include "board/layouts.h"
#include "history/match_record.h"
#include "history/replay.h"

namespace semailles::history::testing {

// A match from the base layout with a few real moves, each playable where it stands.
inline MatchRecord sampleMatch() {
    MatchRecord record;
    record.date = "2026-12-24 01:33:16";
    record.kind = MatchKind::Classic;
    record.names = {"Ama \"la rapide\"", "Kofi"};
    record.start = {board::fixedLayout(board::Layout::Base, board::Side::Humain),
                    board::fixedLayout(board::Layout::Base, board::Side::Bot)};
    Position position = record.start;
    // Each side plays its first playable hole in scan order, five times, or until one has none left.
    for (int i = 0; i < 10; ++i) {
        const board::Side side = i % 2 == 0 ? board::Side::Humain : board::Side::Bot;
        if (!board::hasPlayableHole(position[sideIndex(side)])) break;
        for (int s = 0; s < board::kHoles; ++s) {
            if (board::isPlayable(position[sideIndex(side)], board::holeAtScan(s))) {
                record.moves.push_back({side, board::holeAtScan(s)});
                break;
            }
        }
        position = replayMoves(record.start, record.moves, record.variant).positions.back();
    }
    record.winner = board::Side::Humain;
    record.seeds = {position[0].total(), position[1].total()};
    record.scores = {120, 0};
    return record;
}

} // namespace semailles::history::testing
