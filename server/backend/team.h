/*
 * Converts between the two teams and the exact, case-sensitive names that stand for them in text;
 * parseTeam undoes teamName.
 */
#pragma once

#include <optional>
#include <string_view>

namespace semailles::backend {

enum class Team { Rouge, Bleu };

constexpr std::string_view teamName(Team team) { return team == Team::Rouge ? "Rouge" : "Bleu"; }

inline std::optional<Team> parseTeam(std::string_view text) {
    if (text == "Rouge") return Team::Rouge;
    if (text == "Bleu") return Team::Bleu;
    return std::nullopt;
}

} // namespace semailles::backend
