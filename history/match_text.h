#pragma once

#include "history/match_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace semailles::history {

// The match file: one match as text, tagged headers then the moves as hole names, two a line:
//
//   [Format "1"]
//   [Kind "classic"]
//   [StartHumain "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2"]
//   ...
//   1. TrouH07 TrouIA03
//   2. TrouH13 TrouIA00
//
// A grid is 16 counts, row 0 columns 0 to 7 then row 1, in that side's own coordinates. ';' starts a
// comment to the end of the line. [Swap "N"]: the half-boards traded their counts after N moves (a story
// boss's swap). A file of a later format passes: tags it does not know and annotations
// in braces between moves are passed over.
inline constexpr int kMatchFormat = 1;
// Bounds on what an imported file may hold, far above any match (64 seeds, a few hundred moves), so that
// playing a file's moves again stays quick whatever it holds.
inline constexpr std::size_t kMaxMatchFileBytes = 1 << 20;
inline constexpr std::size_t kMaxMoves = 2000;
inline constexpr int kMaxSeeds = 512; // on the whole board
inline constexpr std::size_t kMaxNameBytes = 100;

std::string writeMatchText(const MatchRecord& record);

// What kind of fault refused a file, for a player's message in their language.
enum class MatchTextProblem {
    Unopenable,    // the file cannot be opened or read
    NotAMatchFile, // too large, or not text
    Syntax,        // a line not written as match files are
    Value,         // a tag's value the game does not know, or out of bounds
    Missing,       // a tag every match needs
    Illegal,       // a move of a hole with fewer than two seeds
    OutOfTurn,     // a side moving twice in a row
    Inconsistent,  // a tag the moves contradict
};

// Why a file was refused: the line (1 for the first, 0 for the whole file), the kind of fault and the
// reason in full, in English.
struct MatchTextError {
    int line = 0;
    MatchTextProblem problem = MatchTextProblem::Syntax;
    std::string reason;
};

struct MatchTextRead {
    std::optional<MatchRecord> record;
    MatchTextError error; // when record is empty
};

// Reads a match file. The moves are played again by the rules: a move of a hole with fewer than two
// seeds, a side moving twice in a row, or a Seeds tag the moves do not lead to, refuses the file.
MatchTextRead readMatchText(std::string_view text);

} // namespace semailles::history
