/*
 * Builds the form body of each backend operation as a string and sends nothing itself. Each
 * builder starts from form, which puts "methode" in first, then chains its own fields and takes
 * the finished body. Push ids and counters come from the settings store through separate
 * functions, so the builders depend only on their arguments. Proof of identity is added
 * afterwards, by withJeton, to a body that is already complete.
 */
#include "online/backend_requests.h"

#include "online/form_builder.h"
#include "progress/settings_keys.h"

namespace semailles::online::requests {
namespace {

namespace keys = progress::keys;
// A constant, so "os" has the same value wherever the game runs.
constexpr std::string_view kOs = "android";

FormBuilder form(std::string_view methode) {
    FormBuilder f;
    f.add("methode", methode);
    return f;
}

void addPush(FormBuilder& f, const std::optional<PushFields>& push) {
    // Without a pair both fields are left out, which is not the same as sending them empty.
    if (!push) return;
    f.add("idonesignal", push->idonesignal).add("pushtoken", push->pushtoken);
}

} // namespace

std::optional<PushFields> pushFieldsOnceIdStored(const platform::SettingsStore& settings) {
    // Only the id is checked, so the token is whatever the store returns for a key that may not be
    // there yet.
    if (!settings.hasKey(keys::idOneSignalJoueur)) return std::nullopt;
    return PushFields{settings.getString(keys::idOneSignalJoueur), settings.getString(keys::pushTokenOneSignalJoueur)};
}

std::optional<PushFields> pushFieldsOnceBothStored(const platform::SettingsStore& settings) {
    if (!settings.hasKey(keys::idOneSignalJoueur) || !settings.hasKey(keys::pushTokenOneSignalJoueur))
        return std::nullopt;
    return PushFields{settings.getString(keys::idOneSignalJoueur), settings.getString(keys::pushTokenOneSignalJoueur)};
}

CounterFields storedCounters(const platform::SettingsStore& settings) {
    // Filled by position: the order has to follow the members of CounterFields. All four have the
    // same type, so the compiler wouldn't notice a swap.
    return {settings.getInt(keys::nombreVictoire), settings.getInt(keys::nombreDefaite),
            settings.getInt(keys::scoreTotalR), settings.getInt(keys::meilleurScoreR)};
}

std::string lirepseudo(std::string_view pseudo, std::string_view mdp) {
    return form("lirepseudo").add("pseudo", pseudo).add("mdp", mdp).body();
}

std::string lirepseudoParJeton(std::string_view pseudo, std::string_view jeton) {
    // Uses the same "methode" as the password login; the empty "mdp" followed by "jeton" is what
    // sets it apart.
    return form("lirepseudo").add("pseudo", pseudo).add("mdp", "").add("jeton", jeton).body();
}

std::string withJeton(std::string form, std::string_view jeton) {
    if (jeton.empty()) return form;
    FormBuilder field;
    field.add("jeton", jeton);
    // The "&" assumes that the form already has a field, which holds for these builders as they
    // all start with "methode". With the credential k9, "methode=lireami&pseudo=p1" becomes
    // "methode=lireami&pseudo=p1&jeton=k9".
    return form + "&" + field.body();
}

std::string ispseudoexiste(std::string_view pseudo) { return form("ispseudoexiste").add("pseudo", pseudo).body(); }

std::string creer(std::string_view pseudo, std::string_view email, std::string_view mdp, std::string_view nompays,
                  const std::optional<PushFields>& push) {
    auto f = form("creer");
    f.add("pseudo", pseudo).add("email", email).add("mdp", mdp).add("nompays", nompays);
    // The push fields go last, so leaving them out doesn't shift the others.
    addPush(f, push);
    return f.body();
}

std::string lirepseudobyid(std::string_view pseudo) {
    return form("lirepseudobyid").add("os", kOs).add("pseudo", pseudo).body();
}

std::string creerJoueur(std::string_view pseudo, const std::optional<PushFields>& push) {
    auto f = form("creerJoueur");
    // "pseudo" comes before "os" here, the reverse of majPush and lirepseudobyid; keep each order
    // when editing, as the backend expects it.
    f.add("pseudo", pseudo).add("os", kOs);
    addPush(f, push);
    return f.body();
}

std::string majPush(std::string_view pseudo, const std::optional<PushFields>& push) {
    auto f = form("majPush");
    f.add("os", kOs).add("pseudo", pseudo);
    addPush(f, push);
    return f.body();
}

std::string majinfojoueur(std::string_view pseudo, const CounterFields& c) {
    // The counters are sent as the values held, not as differences, unlike the "inc" of
    // incScoreZone.
    return form("majinfojoueur")
        .add("os", kOs)
        .add("pseudo", pseudo)
        .add("victoire", c.victoire)
        .add("defaite", c.defaite)
        .add("score", c.score)
        .add("meilleurscore", c.meilleurscore)
        .body();
}

std::string meilleurjoueurstat() { return form("meilleurjoueurstat").body(); }

std::string lireami(std::string_view pseudo) { return form("lireami").add("pseudo", pseudo).body(); }

std::string majlisteamis(std::string_view pseudo, std::string_view listeami) {
    return form("majlisteamis").add("pseudo", pseudo).add("listeami", listeami).body();
}

std::string getDernierProfil() { return form("getDernierProfil").body(); }

std::string getAllInfoZone() { return form("getAllInfoZone").body(); }

std::string incScoreZone(std::string_view blason, std::int64_t numero, std::int64_t inc) {
    // The team is carried by the operation's name, not by a field: "Rouge", zone 4 and 2 points
    // give incScoreRougeZone with numero 4 and inc 2. An empty or misspelt team counts as blue,
    // and inc goes out unchecked, even zero or negative.
    return form(blason == "Rouge" ? "incScoreRougeZone" : "incScoreBleuZone").add("numero", numero).add("inc", inc).body();
}

std::string sabonner(std::int64_t numero, std::string_view idonesignal, std::string_view equipe) {
    // "equipe" is sent as given, whereas getAbonnesByZone sends the opposite team in the field of
    // that name.
    return form("sabonner").add("numero", numero).add("idonesignal", idonesignal).add("equipe", equipe).body();
}

std::string sabonnerAllZones(std::int64_t numero, std::string_view idonesignal, std::string_view equipe) {
    return form("sabonnerAllZones").add("numero", numero).add("idonesignal", idonesignal).add("equipe", equipe).body();
}

std::string retirerabonnement(std::string_view idonesignal) {
    return form("retirerabonnement").add("idonesignal", idonesignal).body();
}

std::string getAllZonesSuscribed(std::string_view idonesignal) {
    return form("getAllZonesSuscribed").add("idonesignal", idonesignal).body();
}

std::string getAbonnesByZone(std::int64_t numero, std::string_view blason) {
    // A "Rouge" player asks for the "Bleu" subscribers of the zone. Any other value, an empty one
    // included, asks for "Rouge".
    return form("getAbonnesByZone").add("numero", numero).add("equipe", blason == "Rouge" ? "Bleu" : "Rouge").body();
}

std::string inscrirePush() { return form("inscrirePush").body(); }

std::string envoyerNotif(std::string_view notification) {
    // The notification travels as a single text field; its content isn't looked at here.
    return form("envoyerNotif").add("notification", notification).body();
}

std::string attendreNotif(std::string_view idonesignal, std::string_view pushtoken, bool immediat) {
    FormBuilder f = form("attendreNotif");
    f.add("idonesignal", idonesignal).add("pushtoken", pushtoken);
    // For a waiting request the field is absent, not sent with some other value.
    if (immediat) f.add("attente", 0);
    return f.body();
}

} // namespace semailles::online::requests
