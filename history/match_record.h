#pragma once

#include "board/half_board.h"
#include "board/hole_names.h"
#include "board/mode.h"
#include "board/plan.h"
#include "board/side.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace semailles::history {

// What kind of match was played; the texts are those of the match file and the history table.
enum class MatchKind { Classic, TwoPlayers, StoryBoss, Challenge, Online, Map, Master };

inline constexpr std::array kAllKinds{MatchKind::Classic, MatchKind::TwoPlayers, MatchKind::StoryBoss,
                                      MatchKind::Challenge, MatchKind::Online, MatchKind::Map, MatchKind::Master};

// One finished match, as kept in the history and written to a match file. Arrays are indexed by side
// (0 "humain", 1 "bot").
struct MatchRecord {
    std::string date; // UTC, "YYYY-MM-DD HH:MM:SS"
    MatchKind kind = MatchKind::Classic;
    board::Plan plan = board::Plan::Base;
    board::Mode variant = board::Mode::NdiriNaMo;
    std::array<std::string, 2> names;
    board::Side first = board::Side::Humain;
    board::Side local = board::Side::Humain; // the side this device's player held
    std::array<board::HalfBoard, 2> start{};
    std::vector<board::NamedHole> moves;
    // The two half-boards traded their counts after this many moves (a story boss's swap); at most once.
    std::optional<std::size_t> swappedAfter;
    std::optional<board::Side> winner; // none when the match was stopped without one
    std::array<int, 2> seeds{};        // on the board at the end
    std::array<int, 2> scores{};       // the match scores

    friend bool operator==(const MatchRecord&, const MatchRecord&) = default;
};

constexpr int sideIndex(board::Side side) {
    return static_cast<int>(side);
}

// Whether this device's player won the match (none: no winner).
constexpr std::optional<bool> localWon(const MatchRecord& record) {
    if (!record.winner) return std::nullopt;
    return *record.winner == record.local;
}

} // namespace semailles::history
