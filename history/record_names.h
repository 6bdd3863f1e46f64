#pragma once

#include "board/mode.h"
#include "board/plan.h"
#include "history/match_record.h"

#include <optional>
#include <string_view>

namespace semailles::history {

// The texts of a match's kind, layout and variant, as the match file and the history table write them.
std::string_view kindName(MatchKind kind);
std::optional<MatchKind> parseKind(std::string_view text);

std::string_view planName(board::Plan plan);
std::optional<board::Plan> parsePlan(std::string_view text);

std::string_view variantName(board::Mode mode);
std::optional<board::Mode> parseVariant(std::string_view text);

} // namespace semailles::history
