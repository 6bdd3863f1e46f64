#pragma once

#include "platform/services/settings_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::online {

// The player profile record: kept in the profile file and sent to the backend. Members in file order.
struct Joueur {
    std::string pseudo;
    std::string mdp;
    std::string adressemail;
    std::int32_t victoire = 0;
    std::int32_t defaite = 0;
    std::string listeAmi;
    std::string idonesignal;
    std::string pushtoken;
    std::int32_t scoreTotal = 0;
    std::int32_t meilleurScore = 0;

    bool operator==(const Joueur&) const = default;
};

// A new profile for the account flows: the name, password, e-mail and friend list given; the victories
// and defeats from the stored counters (those given are not used); the push id and token from the
// stored push keys when both are there. The scores start as given; every synchronisation overwrites them.
Joueur construireJoueur(const platform::SettingsStore& settings, std::string pseudo, std::string mdp,
                        std::string adressemail, std::int32_t victoire, std::int32_t defaite, std::string listeAmi,
                        std::int32_t scoreTotal, std::int32_t meilleurScore);

// Compact JSON, members named after the fields and in their order.
std::string toJson(const Joueur& joueur);
// Members missing from the text keep their defaults; nullopt when the text is no JSON object or a
// member has the wrong type.
std::optional<Joueur> joueurFromJson(std::string_view text);

} // namespace semailles::online
