/*
 * Names the room of a game with a friend and, on the invited side, finds it again in the lobby's
 * list. The two must agree on the suffix: one or two digits after the name.
 */
#include "frontend/accounts/salle_ami.h"

#include <cstdlib>

namespace semailles::frontend {

std::string nomSalleAmi(const std::string& nomAmi, platform::Random& random) {
    const int a = random.range(0, 100);
    const int b = random.range(0, 10);
    // The absolute value keeps out a minus sign, which the search would refuse: a = 3 and b = 9
    // give "6".
    return nomAmi + std::to_string(std::abs(a - b));
}

namespace {

bool chiffres(std::string_view suite) {
    if (suite.empty() || suite.size() > 2) return false;
    for (char c : suite)
        if (c < '0' || c > '9') return false;
    return true;
}

bool salleDAmi(const platform::RoomListing& salle) {
    auto r = salle.properties.find("r");
    // A missing "r", or one that is not a boolean, counts as a friend room.
    const bool* aleatoire = r == salle.properties.end() ? nullptr : std::get_if<bool>(&r->second);
    return !aleatoire || !*aleatoire;
}

} // namespace

const platform::RoomListing* salleDInvitation(const std::vector<platform::RoomListing>& salles,
                                              const std::string& pseudo) {
    // An empty name is a prefix of every room name, so a room called "42" would match.
    if (pseudo.empty()) return nullptr;
    for (const auto& salle : salles) {
        const bool libre = salle.open && (salle.maxPlayers == 0 || salle.players < salle.maxPlayers);
        // The prefix test comes first so that substr stays in range. For "Ana", "Ana42" matches
        // and "Anabel7" does not.
        if (libre && salleDAmi(salle) && salle.name.starts_with(pseudo) &&
            chiffres(std::string_view(salle.name).substr(pseudo.size())))
            return &salle;
    }
    return nullptr;
}

} // namespace semailles::frontend
