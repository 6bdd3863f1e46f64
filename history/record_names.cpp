/*
 * Turns the kinds, layouts and variants of a match into fixed texts and back. One table for each
 * enum pairs values with texts, and two shared lookups walk a table in either direction, so
 * writing and parsing can't drift apart. A value or text without a row doesn't throw: it gives a
 * question mark one way and an empty optional the other.
 */
#include "history/record_names.h"

#include <array>
#include <utility>

namespace semailles::history {

namespace {

// These texts are stored, so changing one makes parseKind turn down whatever was written with the
// old text.
constexpr std::array<std::pair<MatchKind, std::string_view>, 7> kKinds{{
    {MatchKind::Classic, "classic"},
    {MatchKind::TwoPlayers, "two-players"},
    {MatchKind::StoryBoss, "story-boss"},
    {MatchKind::Challenge, "challenge"},
    {MatchKind::Online, "online"},
    {MatchKind::Map, "map"},
    {MatchKind::Master, "master"},
}};

constexpr std::array<std::pair<board::Plan, std::string_view>, 14> kPlans{{
    {board::Plan::Base, "Base"},
    {board::Plan::P118, "P118"},
    {board::Plan::P28, "P28"},
    {board::Plan::Perso, "Perso"},
    {board::Plan::General, "General"},
    {board::Plan::Griot, "Griot"},
    {board::Plan::Marchand, "Marchand"},
    {board::Plan::BigBoss, "BigBoss"},
    {board::Plan::Challenge1, "Challenge1"},
    {board::Plan::Challenge2, "Challenge2"},
    {board::Plan::Challenge3, "Challenge3"},
    {board::Plan::Challenge4, "Challenge4"},
    {board::Plan::Challenge5, "Challenge5"},
    {board::Plan::Challenge6, "Challenge6"},
}};

constexpr std::array<std::pair<board::Mode, std::string_view>, 2> kVariants{{
    {board::Mode::NdiriNaMo, "NdiriNaMo"},
    {board::Mode::Avion, "Avion"},
}};

template <class T, std::size_t N>
std::string_view nameIn(const std::array<std::pair<T, std::string_view>, N>& table, T value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // No table holds this text, so a name written for a value without a row doesn't parse back.
    return "?";
}

template <class T, std::size_t N>
std::optional<T> valueIn(const std::array<std::pair<T, std::string_view>, N>& table, std::string_view text) {
    // The match is exact, case included: "classic" gives MatchKind::Classic, "Classic" gives
    // nothing.
    for (const auto& [v, name] : table)
        if (name == text) return v;
    return std::nullopt;
}

} // namespace

std::string_view kindName(MatchKind kind) {
    return nameIn(kKinds, kind);
}
std::optional<MatchKind> parseKind(std::string_view text) {
    return valueIn(kKinds, text);
}
std::string_view planName(board::Plan plan) {
    return nameIn(kPlans, plan);
}
std::optional<board::Plan> parsePlan(std::string_view text) {
    return valueIn(kPlans, text);
}
std::string_view variantName(board::Mode mode) {
    return nameIn(kVariants, mode);
}
std::optional<board::Mode> parseVariant(std::string_view text) {
    return valueIn(kVariants, text);
}

} // namespace semailles::history
