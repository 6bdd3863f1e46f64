/*
 * Converts dates to and from their settings text and picks the older of two such texts. Reading
 * consumes the text from the left, one number per call, and fails as a whole if one part fails.
 */
#include "progress/quests/dates_quetes.h"

#include <charconv>

namespace semailles::progress {
namespace {

// With "3/4/2026" the calls leave "4/2026", then "2026", then nothing. The flag dernier demands
// that no slash remains, so "3/4" fails at the month and "3/4/2026/1" at the year.
bool lireNombre(std::string_view& texte, int& out, bool dernier) {
    const auto slash = texte.find('/');
    if (dernier != (slash == std::string_view::npos)) return false;
    const std::string_view part = texte.substr(0, slash);
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return false;
    texte.remove_prefix(dernier ? texte.size() : slash + 1);
    return true;
}

} // namespace

std::string texteDate(const platform::CalendarDate& date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

std::optional<platform::CalendarDate> lireDate(std::string_view texte) {
    platform::CalendarDate date;
    if (!lireNombre(texte, date.day, false) || !lireNombre(texte, date.month, false) ||
        !lireNombre(texte, date.year, true))
        return std::nullopt;
    return date;
}

std::string plusAncienne(const std::string& premiere, const std::string& seconde) {
    if (premiere.empty()) return seconde;
    if (seconde.empty()) return premiere;
    // Compared as dates, because text order would put "10/4/2026" before "9/4/2026".
    const auto a = lireDate(premiere), b = lireDate(seconde);
    if (!a) return premiere;
    if (!b) return seconde;
    return *a < *b ? premiere : seconde;
}

} // namespace semailles::progress
