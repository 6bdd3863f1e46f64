#pragma once

#include <string>
#include <string_view>

namespace semailles::online {

// Where the game's backend is. Every client of the game (accounts, friends, push, the map, the end
// of a match, the games service) posts to this one address, decided once at start.
struct BackendAddress {
    std::string joueur; // the form-post protocol's endpoint, ".../connectunity/joueur.php"
    std::string games;  // the games service's base, ".../games"
};

// The address `urlJoueur` names (SEMAILLES_URL_JOUEUR in the environment), or the build's when it
// is null or empty. The games service is on the same server, under /games.
BackendAddress backendAddressFrom(const char* urlJoueur);

// The games service's base on the server of `urlJoueur`: its scheme and host, then /games.
std::string gamesUrlOf(std::string_view urlJoueur);

} // namespace semailles::online
