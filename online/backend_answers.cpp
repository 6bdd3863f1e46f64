/*
 * Turns the backend's answer bodies into typed values, or into the AnswerError that says why there
 * is none. The JSON readers work as one chain: parse finds the document, objectArray or
 * firstObject checks its shape, and textView feeds the typed member readers. The shape checks
 * return pointers into the parsed document, so each reader keeps `parsed` in a local for as long
 * as it reads members. Plain-text answers are searched as text, without JSON.
 */
#include "online/backend_answers.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace semailles::online {
namespace {

using Json = nlohmann::json;

// The document from the first bracket on, or why there is none.
std::variant<Json, AnswerError> parse(std::string_view body) {
    if (body.empty()) return AnswerError::EmptyBody;
    // Text before the first bracket is skipped, but text after the document makes the parse fail.
    // A bracket inside the leading text is taken for the start of the document.
    auto start = body.find_first_of("[{");
    if (start == std::string_view::npos) return AnswerError::NoRecord;
    // With exceptions off, a syntax error comes back as a discarded value, which the next line
    // tests.
    Json doc = Json::parse(body.substr(start), nullptr, false);
    if (doc.is_discarded()) return AnswerError::Malformed;
    return doc;
}

// The elements of a top-level array, each of them an object.
std::variant<const Json*, AnswerError> objectArray(const std::variant<Json, AnswerError>& parsed) {
    if (auto* e = std::get_if<AnswerError>(&parsed)) return *e;
    const Json& doc = std::get<Json>(parsed);
    if (!doc.is_array()) return AnswerError::Malformed;
    // An empty array passes here: the list readers then give an empty list, while firstObject
    // turns it into NoRecord.
    for (const Json& element : doc)
        if (!element.is_object()) return AnswerError::Malformed;
    return &doc;
}

// A member as text: strings as they are, numbers and booleans as written in JSON.
std::optional<std::string> textView(const Json& object, const char* name) {
    auto it = object.find(name);
    // Missing, null and nested values all count as absent, so callers have one case to handle.
    if (it == object.end() || it->is_null() || it->is_structured()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

// Absent and empty look the same here; a caller that must tell them apart uses textView, as `amis`
// does.
std::string text(const Json& object, const char* name) { return textView(object, name).value_or(""); }

std::optional<std::int64_t> integer(const Json& object, const char* name, std::int64_t min, std::int64_t max) {
    auto t = textView(object, name);
    if (!t || t->empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = t->data() + t->size();
    auto [ptr, ec] = std::from_chars(t->data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<std::int32_t> int32(const Json& object, const char* name) {
    auto v = integer(object, name, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int64_t> int64(const Json& object, const char* name) {
    return integer(object, name, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

// from_chars reads the point whatever the locale says.
std::optional<double> decimal(const Json& object, const char* name) {
    auto t = textView(object, name);
    if (!t || t->empty()) return std::nullopt;
    double value = 0;
    const char* end = t->data() + t->size();
    auto [ptr, ec] = std::from_chars(t->data(), end, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan". A NaN would pass the range test on etatjauge, since
    // it compares false with both bounds, so it has to stop here.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The first element of an array of objects; an empty array holds no record.
std::variant<const Json*, AnswerError> firstObject(const std::variant<Json, AnswerError>& parsed) {
    auto list = objectArray(parsed);
    if (auto* e = std::get_if<AnswerError>(&list)) return *e;
    const Json& doc = *std::get<const Json*>(list);
    if (doc.empty()) return AnswerError::NoRecord;
    return &doc[0];
}

// One member of every element of an array of objects, in order; any element without it spoils the list.
template <class T, class Member> Answer<std::vector<T>> readEach(std::string_view body, Member member) {
    auto parsed = parse(body);
    auto list = objectArray(parsed);
    if (auto* e = std::get_if<AnswerError>(&list)) return *e;
    std::vector<T> values;
    for (const Json& o : *std::get<const Json*>(list)) {
        std::optional<T> value = member(o);
        // Values already collected are dropped: the caller gets the full list or an error, never a
        // part.
        if (!value) return AnswerError::Malformed;
        values.push_back(std::move(*value));
    }
    return values;
}

} // namespace

Answer<PlayerRecord> readPlayerRecord(std::string_view body) {
    auto parsed = parse(body);
    auto first = firstObject(parsed);
    if (auto* e = std::get_if<AnswerError>(&first)) return *e;
    const Json& o = *std::get<const Json*>(first);
    PlayerRecord r;
    auto victoire = int32(o, "victoire"), defaite = int32(o, "defaite"), score = int32(o, "score"),
         meilleurscore = int32(o, "meilleurscore");
    // These four counters are required. The online pair falls back to 0 and the text members to
    // empty, so their absence does not refuse the record.
    if (!victoire || !defaite || !score || !meilleurscore) return AnswerError::Malformed;
    r.pseudo = text(o, "pseudo");
    r.adressemail = text(o, "adressemail");
    r.victoire = *victoire;
    r.defaite = *defaite;
    r.victoireEnLigne = int32(o, "victoireenligne").value_or(0);
    r.defaiteEnLigne = int32(o, "defaiteenligne").value_or(0);
    r.amis = textView(o, "amis");
    r.score = *score;
    r.meilleurscore = *meilleurscore;
    r.idonesignal = text(o, "idonesignal");
    r.jeton = text(o, "jeton");
    return r;
}

// "True\nabc\r\n" gives "abc": all that follows the first newline, less trailing line ends and
// spaces. Without "True" or without a newline the result is empty.
std::string readIssuedJeton(std::string_view body) {
    if (!answerContains(body, "True")) return {};
    auto newline = body.find('\n');
    if (newline == std::string_view::npos) return {};
    std::string_view rest = body.substr(newline + 1);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r' || rest.back() == ' ')) rest.remove_suffix(1);
    return std::string(rest);
}

Answer<std::vector<ZoneRecord>> readZoneRecords(std::string_view body) {
    auto parsed = parse(body);
    auto list = objectArray(parsed);
    if (auto* e = std::get_if<AnswerError>(&list)) return *e;
    const Json& doc = *std::get<const Json*>(list);
    // A shorter or longer list is refused whole. ZoneRecord has no field for a zone number, so the
    // order received is kept.
    if (doc.size() != kZoneRecordCount) return AnswerError::Malformed;
    std::vector<ZoneRecord> zones;
    zones.reserve(kZoneRecordCount);
    for (const Json& o : doc) {
        ZoneRecord z;
        auto scorerouge = int64(o, "scorerouge"), scorebleu = int64(o, "scorebleu"),
             nbvictoirerequise = int64(o, "nbvictoirerequise"), profondeur = int64(o, "profondeur");
        auto etatjauge = decimal(o, "etatjauge");
        // The presence tests come first, so etatjauge is dereferenced only when it holds a value.
        // Both 0 and 1 are accepted, and one bad record refuses all of them.
        if (!scorerouge || !scorebleu || !nbvictoirerequise || !profondeur || !etatjauge || *etatjauge < 0 ||
            *etatjauge > 1)
            return AnswerError::Malformed;
        z.royaumeactuelle = text(o, "royaumeactuelle");
        z.scorerouge = *scorerouge;
        z.scorebleu = *scorebleu;
        z.nbvictoirerequise = *nbvictoirerequise;
        z.etatjauge = *etatjauge;
        // A JSON false also arrives as the text "false"; an absent member leaves the zone active.
        z.isactiver = text(o, "isactiver") != "false";
        z.profondeur = *profondeur;
        z.datedernierenotif = text(o, "datedernierenotif");
        z.isnotifsent = text(o, "isnotifsent");
        zones.push_back(std::move(z));
    }
    return zones;
}

Answer<std::vector<std::string>> readIdList(std::string_view body) {
    // An empty string is kept as an id; only an absent, null or nested member makes the list
    // Malformed.
    return readEach<std::string>(body, [](const Json& o) { return textView(o, "idonesignal"); });
}

Answer<std::vector<std::int64_t>> readSubscriptionList(std::string_view body) {
    return readEach<std::int64_t>(body, [](const Json& o) { return int64(o, "numero"); });
}

Answer<std::string> readTeam(std::string_view body) {
    auto parsed = parse(body);
    auto first = firstObject(parsed);
    if (auto* e = std::get_if<AnswerError>(&first)) return *e;
    std::string team = text(*std::get<const Json*>(first), "nomequipe");
    // The comparison is exact, case included; an absent member reads as empty and is refused too.
    if (team != "Rouge" && team != "Bleu") return AnswerError::Malformed;
    return team;
}

Answer<BestPlayer> readBestPlayer(std::string_view body) {
    auto parsed = parse(body);
    auto first = firstObject(parsed);
    if (auto* e = std::get_if<AnswerError>(&first)) return *e;
    const Json& o = *std::get<const Json*>(first);
    auto victoire = int32(o, "victoire"), defaite = int32(o, "defaite");
    if (!victoire || !defaite) return AnswerError::Malformed;
    return BestPlayer{*victoire, *defaite};
}

bool answerContains(std::string_view body, std::string_view word) { return body.find(word) != std::string_view::npos; }

// "try again in 45 s" gives 45. "try again in 45", "try again in 0 s" and a number too large for
// int all give 60, so the result is always positive.
int waitOf429(std::string_view body) {
    constexpr std::string_view kBefore = "try again in ";
    constexpr int kUnsaid = 60;
    auto at = body.find(kBefore);
    if (at == std::string_view::npos) return kUnsaid;
    std::string_view rest = body.substr(at + kBefore.size());
    int seconds = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
    if (ec != std::errc() || end == rest.data() || seconds <= 0 ||
        !rest.substr(static_cast<std::size_t>(end - rest.data())).starts_with(" s"))
        return kUnsaid;
    return seconds;
}

} // namespace semailles::online
