#pragma once

#include "history/match_record.h"
#include "history/match_text.h"
#include "history/review.h"

#include <functional>
#include <string>
#include <string_view>

namespace semailles::frontend {

// The texts of the Matches screen, in the player's language: lookup gives a key's text.
using TextOf = std::function<std::string(std::string_view key)>;

std::string kindText(const TextOf& text, history::MatchKind kind);
// The side's name, or "Player 1" / "Player 2" when the match kept none.
std::string sideName(const TextOf& text, const history::MatchRecord& record, board::Side side);
// One line of the list: "2026-12-24 01:33 · Classic · Ama – Kofi · won · 40-24".
std::string listLine(const TextOf& text, const history::MatchRecord& record);
// "Move 3/40 · Ama: TrouH13 · Engine: TrouH07 · gave up 3 seeds", or the start of the match.
std::string moveLine(const TextOf& text, const history::MatchRecord& record, const history::MoveReview* move,
                     std::size_t at, std::size_t moves);
// The key of the word for `n` seeds: one (1, 21, 31...), a few (2 to 4, 22 to 24..., as Russian counts
// them; the other languages give it the plural's text) or the plural.
std::string_view seedsKey(int n);
// Why a match file was refused, in a few words.
std::string problemText(const TextOf& text, history::MatchTextProblem problem);
// "Accuracy: Ama 80% · Kofi 65%".
std::string accuracyLine(const TextOf& text, const history::MatchRecord& record,
                         const history::MatchReview& review);

} // namespace semailles::frontend
