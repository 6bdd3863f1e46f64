#pragma once

#include "progress/quests/quete.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semailles::progress {

inline constexpr std::size_t kNombreDeQuetes = 26;

// The quest file's JSON: "[" + record + "," + ... + "]", compact, all eight members in order.
std::string toJson(const std::vector<Quete>& quetes);
// The quest file's list; nullopt when it is no array of records with members of the right types.
// "isEnAttenteDeNouvelleQuete" is not read.
std::optional<std::vector<Quete>> quetesDuFichier(std::string_view json);
// The "quetes" resource: numbers as JSON numbers or digit strings, the two flags as "true" or "false"
// in any case. nullopt unless it holds the 26 quests 0 to 25 in order, none running or finished, no
// progress.
std::optional<std::vector<Quete>> quetesDeLaRessource(std::string_view json);

} // namespace semailles::progress
