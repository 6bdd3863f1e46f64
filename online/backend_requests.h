#pragma once

#include "platform/services/settings_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One builder per backend operation: the encoded form body, "methode" first, then the fields in
// the order the backend expects.
namespace semailles::online::requests {

struct PushFields {
    std::string idonesignal;
    std::string pushtoken;
};

// "creer" sends the push pair as soon as the push id is stored (the token may still be missing).
std::optional<PushFields> pushFieldsOnceIdStored(const platform::SettingsStore& settings);
// "creerJoueur" and "majPush" send it only when both the id and the token are stored.
std::optional<PushFields> pushFieldsOnceBothStored(const platform::SettingsStore& settings);

struct CounterFields {
    std::int32_t victoire = 0;
    std::int32_t defaite = 0;
    std::int32_t score = 0;
    std::int32_t meilleurscore = 0;
};
// The stored counters "nombreVictoire", "nombreDefaite", "scoreTotalR", "meilleurScoreR".
CounterFields storedCounters(const platform::SettingsStore& settings);

std::string lirepseudo(std::string_view pseudo, std::string_view mdp);
// The login of a device that keeps a credential instead of the password: an empty "mdp", then "jeton".
std::string lirepseudoParJeton(std::string_view pseudo, std::string_view jeton);
// The form with the sender's credential added as a last field "jeton"; unchanged when there is none.
std::string withJeton(std::string form, std::string_view jeton);
std::string ispseudoexiste(std::string_view pseudo);
std::string creer(std::string_view pseudo, std::string_view email, std::string_view mdp, std::string_view nompays,
                  const std::optional<PushFields>& push);
std::string lirepseudobyid(std::string_view pseudo);
std::string creerJoueur(std::string_view pseudo, const std::optional<PushFields>& push);
std::string majPush(std::string_view pseudo, const std::optional<PushFields>& push);
std::string majinfojoueur(std::string_view pseudo, const CounterFields& counters);
std::string meilleurjoueurstat();
std::string lireami(std::string_view pseudo);
std::string majlisteamis(std::string_view pseudo, std::string_view listeami);
std::string getDernierProfil();
std::string getAllInfoZone();
// "incScoreRougeZone" for the team "Rouge", "incScoreBleuZone" for any other stored team.
std::string incScoreZone(std::string_view blason, std::int64_t numero, std::int64_t inc);
std::string sabonner(std::int64_t numero, std::string_view idonesignal, std::string_view equipe);
std::string sabonnerAllZones(std::int64_t numero, std::string_view idonesignal, std::string_view equipe);
std::string retirerabonnement(std::string_view idonesignal);
std::string getAllZonesSuscribed(std::string_view idonesignal);
// Asks for the subscribers of the team opposed to `blason` ("Bleu" for "Rouge", else "Rouge").
std::string getAbonnesByZone(std::int64_t numero, std::string_view blason);

// The backend's own push delivery, beside the game's operations.
std::string inscrirePush();
std::string envoyerNotif(std::string_view notification);
// `immediat`: the notifications there are now ("attente=0"); else the backend waits for one.
std::string attendreNotif(std::string_view idonesignal, std::string_view pushtoken, bool immediat = false);

} // namespace semailles::online::requests
