/*
 * Settles the player endpoint, given or the build's own, and derives the games base from it by
 * cutting the path.
 */
#include "online/backend_address.h"

#include "online/backend_client.h"

namespace semailles::online {

std::string gamesUrlOf(std::string_view urlJoueur) {
    auto scheme = urlJoueur.find("://");
    auto hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    // Starting after "://" keeps the scheme's own slashes from ending the host; with no path, npos
    // keeps the whole text.
    auto path = urlJoueur.find('/', hostStart);
    return std::string(urlJoueur.substr(0, path)) + "/games";
}

BackendAddress backendAddressFrom(const char* urlJoueur) {
    std::string joueur = urlJoueur && *urlJoueur ? std::string(urlJoueur) : defaultUrlJoueur();
    std::string games = gamesUrlOf(joueur);
    return {std::move(joueur), std::move(games)};
}

} // namespace semailles::online
