/*
 * Fills a profile from the caller's values and the stored settings, and carries it to and from
 * JSON text. Writing emits all ten members, empty ones too. Reading starts from a default profile
 * and runs one check per member, giving up the whole record at the first one refused, so a caller
 * never gets a half-read profile.
 */
#include "online/joueur.h"

#include "progress/settings_keys.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace semailles::online {
namespace {

using Json = nlohmann::ordered_json;

// True means the record is still acceptable, not that the member was found: missing or null leaves
// `out` as it was.
bool readText(const Json& doc, const char* name, std::string& out) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Stricter than readText: null is refused, and so is 3.0, which the parser stores as a
// floating-point number.
bool readInt(const Json& doc, const char* name, std::int32_t& out) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_number_integer()) return false;
    auto value = it->get<std::int64_t>();
    // Compared in 64 bits before narrowing: 2147483648 is refused here, where the bare cast would
    // make it negative.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

Joueur construireJoueur(const platform::SettingsStore& settings, std::string pseudo, std::string mdp,
                        std::string adressemail, std::int32_t, std::int32_t, std::string listeAmi,
                        std::int32_t scoreTotal, std::int32_t meilleurScore) {
    namespace keys = progress::keys;
    Joueur j;
    j.pseudo = std::move(pseudo);
    j.mdp = std::move(mdp);
    j.adressemail = std::move(adressemail);
    j.victoire = settings.getInt(keys::nombreVictoire);
    j.defaite = settings.getInt(keys::nombreDefaite);
    j.listeAmi = std::move(listeAmi);
    // Both or neither: with only one key stored, both fields stay empty.
    if (settings.hasKey(keys::idOneSignalJoueur) && settings.hasKey(keys::pushTokenOneSignalJoueur)) {
        j.idonesignal = settings.getString(keys::idOneSignalJoueur);
        j.pushtoken = settings.getString(keys::pushTokenOneSignalJoueur);
    }
    j.scoreTotal = scoreTotal;
    j.meilleurScore = meilleurScore;
    return j;
}

std::string toJson(const Joueur& j) {
    Json doc{{"pseudo", j.pseudo},       {"mdp", j.mdp},
             {"adressemail", j.adressemail}, {"victoire", j.victoire},
             {"defaite", j.defaite},     {"listeAmi", j.listeAmi},
             {"idonesignal", j.idonesignal}, {"pushtoken", j.pushtoken},
             {"scoreTotal", j.scoreTotal}, {"meilleurScore", j.meilleurScore}};
    // Invalid UTF-8 in a field is written as U+FFFD; the default handler would throw. Accented
    // letters stay unescaped.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Joueur> joueurFromJson(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, tested next, instead of
    // a throw.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    Joueur j;
    bool ok = readText(doc, "pseudo", j.pseudo) && readText(doc, "mdp", j.mdp) &&
              readText(doc, "adressemail", j.adressemail) && readInt(doc, "victoire", j.victoire) &&
              readInt(doc, "defaite", j.defaite) && readText(doc, "listeAmi", j.listeAmi) &&
              readText(doc, "idonesignal", j.idonesignal) && readText(doc, "pushtoken", j.pushtoken) &&
              readInt(doc, "scoreTotal", j.scoreTotal) && readInt(doc, "meilleurScore", j.meilleurScore);
    if (!ok) return std::nullopt;
    return j;
}

} // namespace semailles::online
