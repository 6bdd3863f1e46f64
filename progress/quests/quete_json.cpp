/*
 * Converts the quest list to and from JSON. One pair of templates reads both sources, and the
 * caller supplies the functions that convert numbers and flags: strict ones for the quest file,
 * more tolerant ones for the shipped resource. Reading is all or nothing: one bad record refuses
 * the whole list, so no gap can shift the records after it. The resource must also pass a check of
 * its count, ids and starting state.
 */
#include "progress/quests/quete_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace semailles::progress {
namespace {

using Json = nlohmann::ordered_json;

std::optional<std::int32_t> entier(const Json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        // Checked at 64 bits before narrowing, because a plain cast would turn 4294967297 into 1.
        // A number written as 1.0 is not an integer to the library and is refused.
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

// The resource's text view of a number: a JSON integer or a string of decimal digits.
std::optional<std::int32_t> entierEnTexte(const Json& value) {
    if (!value.is_string()) return entier(value);
    const auto& text = value.get_ref<const std::string&>();
    std::int32_t n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "12a".
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

std::optional<bool> booleenEnTexte(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 0x7F can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

template <class Entier, class Booleen>
std::optional<Quete> lire(const Json& record, Entier lireEntier, Booleen lireBooleen) {
    if (!record.is_object()) return std::nullopt;
    // Gives a pointer into the record, or null when the name is absent, so a missing member is
    // skipped without an exception.
    auto member = [&](const char* name) -> const Json* {
        auto it = record.find(name);
        return it == record.end() ? nullptr : &*it;
    };
    // The order here fixes the indexes used below: n[1] is nbOrGagne and n[2] is nbMax. A name
    // added or moved must be matched in the assignments and the array sizes.
    const char* const entiers[] = {"id", "nbOrGagne", "nbMax", "nbFait"};
    const char* const booleens[] = {"isEncours", "realise"};
    std::optional<std::int32_t> n[4];
    std::optional<bool> b[2];
    for (int i = 0; i < 4; ++i)
        if (const Json* m = member(entiers[i])) n[i] = lireEntier(*m);
    for (int i = 0; i < 2; ++i)
        if (const Json* m = member(booleens[i])) b[i] = lireBooleen(*m);
    const Json* cle = member("cleTexte");
    if (!cle || !cle->is_string()) return std::nullopt;
    // A missing member and one of the wrong type both leave an empty optional, so one test covers
    // the two cases.
    for (auto& value : n)
        if (!value) return std::nullopt;
    for (auto& value : b)
        if (!value) return std::nullopt;
    // isEnAttenteDeNouvelleQuete keeps its default of false, whatever the record says.
    Quete q;
    q.id = *n[0];
    q.cleTexte = cle->get<std::string>();
    q.nbOrGagne = *n[1];
    q.isEncours = *b[0];
    q.realise = *b[1];
    q.nbMax = *n[2];
    q.nbFait = *n[3];
    return q;
}

template <class Entier, class Booleen>
std::optional<std::vector<Quete>> lireListe(std::string_view json, Entier lireEntier, Booleen lireBooleen) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<Quete> quetes;
    for (const auto& record : doc) {
        auto q = lire(record, lireEntier, lireBooleen);
        if (!q) return std::nullopt;
        quetes.push_back(std::move(*q));
    }
    return quetes;
}

// The strict form for the quest file: the string "true" is refused here, though booleenEnTexte
// accepts it.
std::optional<bool> booleen(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

} // namespace

std::string toJson(const std::vector<Quete>& quetes) {
    // The ordered JSON type keeps members as inserted; the library's default type would sort them
    // by name.
    Json list = Json::array();
    for (const auto& q : quetes)
        list.push_back(Json{{"id", q.id},
                            {"cleTexte", q.cleTexte},
                            {"nbOrGagne", q.nbOrGagne},
                            {"isEncours", q.isEncours},
                            {"realise", q.realise},
                            {"isEnAttenteDeNouvelleQuete", q.isEnAttenteDeNouvelleQuete},
                            {"nbMax", q.nbMax},
                            {"nbFait", q.nbFait}});
    // An indent of -1 gives a single line. The replace handler puts a replacement character where
    // a text holds invalid UTF-8, where the default handler would throw.
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::vector<Quete>> quetesDuFichier(std::string_view json) {
    return lireListe(json, entier, booleen);
}

std::optional<std::vector<Quete>> quetesDeLaRessource(std::string_view json) {
    auto quetes = lireListe(json, entierEnTexte, booleenEnTexte);
    if (!quetes || quetes->size() != kNombreDeQuetes) return std::nullopt;
    for (std::size_t i = 0; i < quetes->size(); ++i) {
        const Quete& q = (*quetes)[i];
        // Ids must equal positions because the list is later indexed by id. Both flags and the
        // progress must be unset, since this list starts a new quest file.
        if (q.id != static_cast<std::int32_t>(i) || q.isEncours || q.realise || q.nbFait != 0)
            return std::nullopt;
    }
    return quetes;
}

} // namespace semailles::progress
